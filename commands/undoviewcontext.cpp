/*
 * Builds the record of views that the editing commands refresh after undo and redo. The
 * constructor only stores each pointer in its member, owning none and checking none for null. The
 * info panel, replacement notice and picture preparation start empty and are set later through
 * their setters.
 */
#include "commands/undoviewcontext.h"

// Arguments fill the members in the order they are given. Many share a type, such as the five
// group popups and the three device lists, so swapping two of them still compiles but wires the
// wrong widget into the commands.
UndoViewContext::UndoViewContext(QMainWindow* mainWindow, UndoNavigationTarget* wig_navigation,
    UndoLoopGridTarget* tbl_loop1, UndoLoopListTarget* lst_loop1, QScrollArea* scrollArea,
    QWidget* btn_deviceInputGroup, QWidget* btn_deviceOutputGroup,
    UndoGroupPopupTarget* inputGroupsPopup, UndoGroupPopupTarget* outputGroupsPopup,
    UndoGroupPopupTarget* inputGroupsClickedPopup, UndoGroupPopupTarget* outputGroupsClickedPopup,
    UndoGroupPopupTarget* bothGroupsClickedPopup, UndoDeviceListTarget* tbl_allDevices,
    UndoZoneListTarget* lst_zoneMap, UndoDeviceListTarget* lst_zoneDevices,
    UndoGroupListTarget* lst_groupsAll, UndoDeviceListTarget* lst_groupInputAllDevices,
    UndoDeviceListTarget* lst_groupOutputAllDevices,
    UndoSounderProfilePageTarget* configurations_sounderProfiles,
    UndoSounderProfilePageTarget* configurations_sounderProfilesApollo, QTabWidget* tab_tableList)
    : m_mainWindow(mainWindow)
    , m_wig_navigation(wig_navigation)
    , m_tbl_loop1(tbl_loop1)
    , m_lst_loop1(lst_loop1)
    , m_scrollArea(scrollArea)
    , m_btn_deviceInputGroup(btn_deviceInputGroup)
    , m_btn_deviceOutputGroup(btn_deviceOutputGroup)
    , m_inputGroupsPopup(inputGroupsPopup)
    , m_outputGroupsPopup(outputGroupsPopup)
    , m_inputGroupsClickedPopup(inputGroupsClickedPopup)
    , m_outputGroupsClickedPopup(outputGroupsClickedPopup)
    , m_bothGroupsClickedPopup(bothGroupsClickedPopup)
    , m_tbl_allDevices(tbl_allDevices)
    , m_lst_zoneMap(lst_zoneMap)
    , m_lst_zoneDevices(lst_zoneDevices)
    , m_lst_groupsAll(lst_groupsAll)
    , m_lst_groupInputAllDevices(lst_groupInputAllDevices)
    , m_lst_groupOutputAllDevices(lst_groupOutputAllDevices)
    , m_configurations_sounderProfiles(configurations_sounderProfiles)
    , m_configurations_sounderProfilesApollo(configurations_sounderProfilesApollo)
    , m_tab_tableList(tab_tableList)
{
}
