// The record of the main window and the widgets that every editing command refreshes after undo
// and redo. The main window makes one when it wires its views and keeps it for its lifetime;
// commands only read it. No pointer is owned, and any of them may be null while the widget it
// stands for does not exist yet: the commands then skip what they would do to it.
// GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <functional>
#include <utility>
#include <vector>

class Device;
class QMainWindow;
class QScrollArea;
class QTabWidget;
class QWidget;

class UndoViewContext
{
public:
    // The tabs of tab_tableList, in the form's order: the loop grid, then the loop list.
    enum LoopViewTab : int {
        LoopGridTab,
        LoopListTab,
    };

    UndoViewContext(QMainWindow* mainWindow, UndoNavigationTarget* wig_navigation,
        UndoLoopGridTarget* tbl_loop1, UndoLoopListTarget* lst_loop1, QScrollArea* scrollArea,
        QWidget* btn_deviceInputGroup, QWidget* btn_deviceOutputGroup,
        UndoGroupPopupTarget* inputGroupsPopup, UndoGroupPopupTarget* outputGroupsPopup,
        UndoGroupPopupTarget* inputGroupsClickedPopup,
        UndoGroupPopupTarget* outputGroupsClickedPopup,
        UndoGroupPopupTarget* bothGroupsClickedPopup, UndoDeviceListTarget* tbl_allDevices,
        UndoZoneListTarget* lst_zoneMap, UndoDeviceListTarget* lst_zoneDevices,
        UndoGroupListTarget* lst_groupsAll, UndoDeviceListTarget* lst_groupInputAllDevices,
        UndoDeviceListTarget* lst_groupOutputAllDevices,
        UndoSounderProfilePageTarget* configurations_sounderProfiles,
        UndoSounderProfilePageTarget* configurations_sounderProfilesApollo,
        QTabWidget* tab_tableList);

    QMainWindow* mainWindow() const { return m_mainWindow; }
    UndoNavigationTarget* wig_navigation() const { return m_wig_navigation; }
    UndoLoopGridTarget* tbl_loop1() const { return m_tbl_loop1; }
    UndoLoopListTarget* lst_loop1() const { return m_lst_loop1; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* btn_deviceInputGroup() const { return m_btn_deviceInputGroup; }
    QWidget* btn_deviceOutputGroup() const { return m_btn_deviceOutputGroup; }
    UndoGroupPopupTarget* inputGroupsPopup() const { return m_inputGroupsPopup; }
    UndoGroupPopupTarget* outputGroupsPopup() const { return m_outputGroupsPopup; }
    UndoGroupPopupTarget* inputGroupsClickedPopup() const { return m_inputGroupsClickedPopup; }
    UndoGroupPopupTarget* outputGroupsClickedPopup() const { return m_outputGroupsClickedPopup; }
    UndoGroupPopupTarget* bothGroupsClickedPopup() const { return m_bothGroupsClickedPopup; }
    UndoDeviceListTarget* tbl_allDevices() const { return m_tbl_allDevices; }
    UndoZoneListTarget* lst_zoneMap() const { return m_lst_zoneMap; }
    UndoDeviceListTarget* lst_zoneDevices() const { return m_lst_zoneDevices; }
    UndoGroupListTarget* lst_groupsAll() const { return m_lst_groupsAll; }
    UndoDeviceListTarget* lst_groupInputAllDevices() const { return m_lst_groupInputAllDevices; }
    UndoDeviceListTarget* lst_groupOutputAllDevices() const { return m_lst_groupOutputAllDevices; }
    UndoSounderProfilePageTarget* configurations_sounderProfiles() const
    {
        return m_configurations_sounderProfiles;
    }
    QTabWidget* tab_tableList() const { return m_tab_tableList; }
    // The property panel, held while a command refreshes the views; null: never held.
    UndoInfoPanelTarget* infoPanel() const { return m_infoPanel; }
    void setInfoPanel(UndoInfoPanelTarget* panel) { m_infoPanel = panel; }
    // Tells the window that an undo or redo has put back records that its pages draw only when
    // told (a read from the panel: zones, groups, profiles, panel options, network); the pages
    // redraw from that one notice. Nothing happens while no notice is set.
    void setReplacementNotice(std::function<void()> notice) { m_replaced = std::move(notice); }
    void noteConfigurationReplaced() const
    {
        if (m_replaced)
            m_replaced();
    }

    // Makes the pictures that the views draw of these devices ready (decoded and scaled), so
    // that the first undo or redo of a read finds them as the next one does; nothing happens
    // while no preparation is set.
    void setPicturePreparation(std::function<void(const std::vector<const Device*>&)> prepare)
    {
        m_preparePictures = std::move(prepare);
    }
    void preparePictures(const std::vector<const Device*>& devices) const
    {
        if (m_preparePictures)
            m_preparePictures(devices);
    }

private:
    QMainWindow* m_mainWindow;
    UndoNavigationTarget* m_wig_navigation;
    UndoLoopGridTarget* m_tbl_loop1;
    UndoLoopListTarget* m_lst_loop1;
    QScrollArea* m_scrollArea;
    QWidget* m_btn_deviceInputGroup;
    QWidget* m_btn_deviceOutputGroup;
    UndoGroupPopupTarget* m_inputGroupsPopup;
    UndoGroupPopupTarget* m_outputGroupsPopup;
    UndoGroupPopupTarget* m_inputGroupsClickedPopup;
    UndoGroupPopupTarget* m_outputGroupsClickedPopup;
    UndoGroupPopupTarget* m_bothGroupsClickedPopup;
    UndoDeviceListTarget* m_tbl_allDevices;
    UndoZoneListTarget* m_lst_zoneMap;
    UndoDeviceListTarget* m_lst_zoneDevices;
    UndoGroupListTarget* m_lst_groupsAll;
    UndoDeviceListTarget* m_lst_groupInputAllDevices;
    UndoDeviceListTarget* m_lst_groupOutputAllDevices;
    UndoSounderProfilePageTarget* m_configurations_sounderProfiles;
    // The Apollo page has no getter: only the sounder-profile command reloads it, after undo or
    // redo of an edit made on that page.
    friend class command_changeProfileInfo;
    UndoSounderProfilePageTarget* m_configurations_sounderProfilesApollo;
    QTabWidget* m_tab_tableList;
    UndoInfoPanelTarget* m_infoPanel = nullptr;
    std::function<void()> m_replaced;
    std::function<void(const std::vector<const Device*>&)> m_preparePictures;
};
