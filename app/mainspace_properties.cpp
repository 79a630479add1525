// The device property panel: an edit of one of its widgets applied to every selected device as
// one undoable step, the property identifiers, and the group buttons and pop-ups.
//
// Combo boxes, the name field and spin boxes apply only after their value changed (the pending
// edits): re-choosing the entry on display makes no command. An edit that changes no device makes
// none either.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "panelui/widget_navigation.h"
#include "views/customlistalldevicesview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ui_mainspace.h"

namespace {

constexpr int GridColumns = 10;

// Property identifiers with a meaning of their own.
enum Property : int {
    ZoneProperty = 0,
    InputGroupsButton = 1,
    OutputGroupsButton = 2,
    InputGroupsCell = 3,
    OutputGroupsCell = 4,
    InputGroupsBoth = 5,
    OutputGroupsBoth = 6,
    NameProperty = 8,
    DetectorBaseProperty = 12,
};

constexpr int SoundingBaseVolume = 3;
constexpr int SoundingBaseTone = 1;
constexpr int BasePictureHeight = 32;
constexpr int HighestTone = 31;
constexpr int PopupOffsetY = 25;

// A view's selection model, given back after an edit whose view refresh may have replaced it.
class KeptSelection
{
public:
    explicit KeptSelection(QAbstractItemView* view)
        : m_view(view)
        , m_selection(view->selectionModel())
    {
    }
    ~KeptSelection()
    {
        if (m_view && m_selection && m_view->selectionModel() != m_selection
            && m_selection->model() == m_view->model())
            m_view->setSelectionModel(m_selection);
    }
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

private:
    QPointer<QAbstractItemView> m_view;
    QPointer<QItemSelectionModel> m_selection;
};

// The detector base: a base that sounds puts the base mark on the device's small picture, no
// base brings back the catalogue picture.
void applyDetectorBase(Device& device, int index)
{
    const int before = device.getBase();
    device.setBase(index);
    const int after = device.getBase();
    if (before == 0 && after != 0) {
        if (after == 1) {
            device.setVolume(SoundingBaseVolume);
            device.setTone(SoundingBaseTone);
        }
        device.drawBaseMark(); // from the unmarked picture: never a mark over a mark
    } else if (before != 0 && after == 0) {
        device.setPixmap(
            makeDevicePixmap(device).scaledToHeight(BasePictureHeight, Qt::SmoothTransformation));
    }
}

// The setter of each plain property identifier and its value kind.
using IndexSetter = void (Device::*)(int);
using CheckSetter = void (Device::*)(bool);

IndexSetter indexSetter(int prop)
{
    switch (prop) {
    case 9:
        return &Device::setDay;
    case 10:
        return &Device::setNight;
    case 11:
        return &Device::setMode;
    case 13:
        return &Device::setSounderBase;
    case 14:
        return &Device::setVolume;
    case 15:
        return &Device::setBeacon;
    case 19:
        return &Device::setEvac;
    case 20:
        return &Device::setAlert;
    case 21:
        return &Device::setClass;
    case 22:
        return &Device::setFault;
    case 23:
        return &Device::setAlarm;
    case 24:
        return &Device::setDelays;
    case 25:
        return &Device::setMuster;
    case 26:
        return &Device::setStage;
    case 27:
        return &Device::setGroup;
    case 28:
        return &Device::setZonal;
    case 46:
        return &Device::setProfile;
    default:
        return nullptr;
    }
}

CheckSetter checkSetter(int prop)
{
    switch (prop) {
    case 29:
        return &Device::setCommonFire;
    case 30:
        return &Device::setZonalFire;
    case 31:
        return &Device::setGroupFire;
    case 32:
        return &Device::setSilenceable;
    case 33:
        return &Device::setMusterTone;
    case 34:
        return &Device::setLatching;
    case 35:
        return &Device::setScFire;
    case 36:
        return &Device::setIntrinsSafe;
    case 37:
        return &Device::setSilentMode;
    case 38:
        return &Device::setPriorityMode;
    case 39:
        return &Device::setDetectorRemoval;
    case 40:
        return &Device::setSounderDelay;
    case 41:
        return &Device::setNoNc;
    case 42:
        return &Device::setFareAlarm;
    case 43:
        return &Device::setFareFault;
    case 44:
        return &Device::setIsolator;
    case 45:
        return &Device::setDepend;
    case 48:
        return &Device::setOut2Fire;
    case 49:
        return &Device::setOut3Fire;
    case 50:
        return &Device::setOut2ZonalFire;
    case 51:
        return &Device::setOut3ZonalFire;
    case 52:
        return &Device::setOut2GroupFire;
    case 53:
        return &Device::setOut3GroupFire;
    case 54:
        return &Device::setOut2Evac;
    case 55:
        return &Device::setOut3Evac;
    case 56:
        return &Device::setMonitorInputs;
    default:
        return nullptr;
    }
}

bool takesInputGroups(const Device& device)
{
    return device.deviceClass() == 1 || device.deviceClass() == 3;
}

bool takesOutputGroups(const Device& device)
{
    return device.deviceClass() == 2 || device.deviceClass() == 3;
}

} // namespace

// The panel widget of each identifier that records one; null for the group sets, 7, 17 and 18.
static QWidget* propertyWidget(Ui::MainSpace* ui, int prop)
{
    switch (prop) {
    case 0:
        return ui->cmb_info_deviceZone;
    case 8:
        return ui->txt_info_deviceName;
    case 9:
        return ui->cmb_info_daySensitvity;
    case 10:
        return ui->cmb_info_nightSensitvity;
    case 11:
        return ui->cmb_info_operatingMode;
    case 12:
        return ui->cmb_info_detectorBase;
    case 13:
        return ui->cmb_info_sounderBase;
    case 14:
        return ui->cmb_info_volume;
    case 15:
        return ui->cmb_info_beacon;
    case 16:
        return ui->cmb_info_tone;
    case 19:
        return ui->cmb_info_evac;
    case 20:
        return ui->cmb_info_alert;
    case 21:
        return ui->cmb_info_classChange;
    case 22:
        return ui->cmb_info_fault;
    case 23:
        return ui->cmb_info_alarm;
    case 24:
        return ui->cmb_info_delays;
    case 25:
        return ui->cmb_info_muster;
    case 26:
        return ui->cmb_info_stageResponse;
    case 27:
        return ui->cmb_info_groupResponse;
    case 28:
        return ui->cmb_info_zonalResponse;
    case 29:
        return ui->chb_info_commonFire;
    case 30:
        return ui->chb_info_zonalFire;
    case 31:
        return ui->chb_info_groupFire;
    case 32:
        return ui->chb_info_silenceable;
    case 33:
        return ui->chb_info_musterTone;
    case 34:
        return ui->chb_info_latching;
    case 35:
        return ui->chb_info_scFire;
    case 36:
        return ui->chb_info_intrinsSafe;
    case 37:
        return ui->chb_info_silentMode;
    case 38:
        return ui->chb_info_priorityMode;
    case 39:
        return ui->chb_info_detectorRemoval;
    case 40:
        return ui->chb_info_sounderDelay;
    case 41:
        return ui->chb_info_noNc;
    case 42:
        return ui->chb_info_FARE_alarm;
    case 43:
        return ui->chb_info_FARE_fault;
    case 44:
        return ui->chb_info_isolator;
    case 45:
        return ui->chb_info_dependency;
    case 46:
        return ui->cmb_info_sounderProfile;
    case 47:
        return ui->cmb_info_sounderProfile_Enable;
    case 48:
        return ui->chb_info_out2_fire;
    case 49:
        return ui->chb_info_out3_fire;
    case 50:
        return ui->chb_info_out2_zonalFire;
    case 51:
        return ui->chb_info_out3_zonalFire;
    case 52:
        return ui->chb_info_out2_groupFire;
    case 53:
        return ui->chb_info_out3_groupFire;
    case 54:
        return ui->chb_info_out2_evac;
    case 55:
        return ui->chb_info_out3_evac;
    case 56:
        return ui->chb_info_monitor_inputs;
    default:
        return nullptr;
    }
}

void MainSpace::infoPropertySetter(
    int loop, int addr, int index, bool check, int prop, QBitArray grp)
{
    if (!Dimensions::isLoopAddress(loop, addr))
        return;
    Device* device = deviceAt(unsigned(loop), unsigned(addr));
    if (!device)
        return;
    if (QWidget* widget = propertyWidget(ui, prop))
        editedPropertyWidget = widget;

    switch (prop) {
    case ZoneProperty:
        device->releaseZoneIfPresent();
        device->setZone(index);
        return;
    case InputGroupsButton:
    case InputGroupsCell:
    case InputGroupsBoth:
        if (takesInputGroups(*device))
            device->setInputGroups(grp);
        return;
    case OutputGroupsButton:
    case OutputGroupsCell:
    case OutputGroupsBoth:
        if (takesOutputGroups(*device))
            device->setOutputGroups(grp);
        return;
    case NameProperty:
        device->setNameIfConfigured(ui->txt_info_deviceName->storedText());
        return;
    case DetectorBaseProperty:
        applyDetectorBase(*device, index);
        return;
    case 16:
        device->setTone(index + 1);
        return;
    case 47:
        device->setEnable(index != 0);
        return;
    default:
        break;
    }
    if (IndexSetter set = indexSetter(prop))
        (device->*set)(index);
    else if (CheckSetter set = checkSetter(prop))
        (device->*set)(check);
}

void MainSpace::infoMultiplePropertySetter(int index, bool check, int prop, QBitArray oldArray)
{
    if (!sharedSelectionModel || !sharedSelectionModel->hasSelection())
        return;

    // Which device each selected cell names depends on the view that carries the selection.
    enum class Source { Grid, List, DeviceList, None };
    Source source = Source::None;
    QTableView* deviceList = nullptr;
    if (ui->tbl_loop1->selectionModel() == sharedSelectionModel) {
        source = Source::Grid;
    } else if (ui->lst_loop1->selectionModel() == sharedSelectionModel) {
        source = Source::List;
    } else {
        for (QTableView* view : { static_cast<QTableView*>(ui->lst_zoneDevices),
                 static_cast<QTableView*>(ui->lst_groupInputAllDevices),
                 static_cast<QTableView*>(ui->lst_groupOutputAllDevices) }) {
            if (view->selectionModel() == sharedSelectionModel) {
                source = Source::DeviceList;
                deviceList = view;
                break;
            }
        }
    }
    if (source == Source::None)
        return;

    // Each device once, however many cells or ranges name it.
    std::vector<Device*> copies;
    std::vector<Device*> live;
    std::vector<bool> taken(Dimensions::DeviceCount, false);
    const QModelIndexList selected = sharedSelectionModel->selectedIndexes();
    for (const QModelIndex& cell : selected) {
        int loop = currentLoop;
        int address = -1;
        switch (source) {
        case Source::Grid:
            address = cell.row() * GridColumns + cell.column();
            break;
        case Source::List:
            address = cell.row();
            break;
        case Source::DeviceList:
            if (deviceList->isRowHidden(cell.row()))
                continue;
            loop = cell.row() / Dimensions::AddressesPerLoop;
            address = cell.row() % Dimensions::AddressesPerLoop;
            break;
        case Source::None:
            break;
        }
        if (!Dimensions::isLoopAddress(loop, address))
            continue;
        const int place = Dimensions::flatIndex(loop, address);
        Device* device = deviceAt(unsigned(loop), unsigned(address));
        if (taken[size_t(place)] || !device)
            continue;
        taken[size_t(place)] = true;
        auto* copy = new Device(-1, -1);
        copy->copyValues(*device);
        infoPropertySetter(loop, address, index, check, prop, oldArray);
        copies.push_back(copy);
        live.push_back(device);
    }

    const int n = int(copies.size());
    bool changed = false;
    for (int i = 0; i < n && !changed; ++i)
        changed = !copies[size_t(i)]->sameRecord(*live[size_t(i)]);
    if (!changed) {
        for (Device* copy : copies)
            delete copy;
        return;
    }
    // The receiving command takes over the copies.
    switch (prop) {
    case ZoneProperty:
        emit set_DevicesZones(n, copies.data(), live.data());
        break;
    case InputGroupsButton:
        emit set_DevicesGroups(n, copies.data(), live.data(), 0, true);
        break;
    case OutputGroupsButton:
        emit set_DevicesGroups(n, copies.data(), live.data(), 1, true);
        break;
    case InputGroupsCell:
        emit set_DevicesGroups(n, copies.data(), live.data(), 0, false);
        break;
    case OutputGroupsCell:
        emit set_DevicesGroups(n, copies.data(), live.data(), 1, false);
        break;
    case InputGroupsBoth:
        emit set_DevicesGroups(n, copies.data(), live.data(), 2, false);
        break;
    case OutputGroupsBoth:
        emit set_DevicesGroups(n, copies.data(), live.data(), 3, false);
        break;
    default:
        emit set_DevicesProperties(n, copies.data(), live.data());
    }
}

bool MainSpace::applyPendingCombo(const QObject* combo, int value, int prop)
{
    if (!takePending(combo))
        return false;
    infoMultiplePropertySetter(value, false, prop, QBitArray());
    return true;
}

// Group pop-ups: the button shows the new count, the set goes to the selection.
static void applyGroupSet(MainSpace* window, Ui::MainSpace* ui, QPushButton* button,
    const QBitArray& groups, int count, int prop)
{
    KeptSelection kept(ui->lst_loop1);
    button->setText(QString::number(count));
    window->infoMultiplePropertySetter(0, false, prop, groups);
}

void MainSpace::showGroupInputInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, InputGroupsButton);
}

void MainSpace::showGroupOutputInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceOutputGroup, newArray, count, OutputGroupsButton);
}

void MainSpace::showGroupInputClickedInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, InputGroupsCell);
}

void MainSpace::showGroupOutputClickedInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceOutputGroup, newArray, count, OutputGroupsCell);
}

void MainSpace::showGroupInputBothClickedInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, InputGroupsBoth);
}

void MainSpace::showGroupOutputBothClickedInfo(QBitArray newArray, int count)
{
    applyGroupSet(this, ui, ui->btn_deviceOutputGroup, newArray, count, OutputGroupsBoth);
}

// A group button opens its pop-up centred under it for the device on display.
static void openGroupPopup(QPushButton* button, DiaglogDeviceGroups* popup, bool checked)
{
    if (!checked) {
        button->setChecked(false);
        return;
    }
    if (shownDeviceLoop < 0 || shownDeviceAddress < 0 || !popup)
        return;
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    const int w = button->width();
    const int h = button->height();
    const int x = corner.x() + w / 2 - popup->tablesWidth() / 2;
    const int y = corner.y() + PopupOffsetY;
    popup->showClickedAt(shownDeviceLoop, shownDeviceAddress, x, y, w, h);
}

// A pop-up closed by a click outside its button unticks the button; a click on the button itself
// is left to the button.
static void untickUnlessUnderCursor(QPushButton* button)
{
    const QPoint centre = button->mapToGlobal(button->rect().center());
    const QPoint cursor = QCursor::pos();
    if (std::abs(cursor.x() - centre.x()) < button->width() / 2
        && std::abs(cursor.y() - centre.y()) < button->height() / 2)
        return;
    if (button->isChecked())
        button->setChecked(false);
}

void MainSpace::on_btn_deviceInputGroup_clicked(bool checked)
{
    openGroupPopup(ui->btn_deviceInputGroup, inputGroupsPopup, checked);
}

void MainSpace::on_btn_deviceOutputGroup_clicked(bool checked)
{
    openGroupPopup(ui->btn_deviceOutputGroup, outputGroupsPopup, checked);
}

void MainSpace::close_popup_inputGroup() { untickUnlessUnderCursor(ui->btn_deviceInputGroup); }

void MainSpace::close_popup_outputGroup() { untickUnlessUnderCursor(ui->btn_deviceOutputGroup); }

// The device combo boxes: marked on an index change, applied on the next activation.
void MainSpace::on_cmb_info_daySensitvity_currentIndexChanged(int)
{
    markPending(ui->cmb_info_daySensitvity);
}

void MainSpace::on_cmb_info_daySensitvity_activated(int index)
{
    applyPendingCombo(ui->cmb_info_daySensitvity, index, 9);
}

void MainSpace::on_cmb_info_nightSensitvity_currentIndexChanged(int)
{
    markPending(ui->cmb_info_nightSensitvity);
}

void MainSpace::on_cmb_info_nightSensitvity_activated(int index)
{
    applyPendingCombo(ui->cmb_info_nightSensitvity, index, 10);
}

void MainSpace::on_cmb_info_tone_currentIndexChanged(int) { markPending(ui->cmb_info_tone); }

void MainSpace::on_cmb_info_tone_activated(int index)
{
    // Entries past the last tone store the last tone.
    applyPendingCombo(ui->cmb_info_tone, std::min(index, HighestTone - 1), 16);
}

void MainSpace::on_cmb_info_deviceZone_currentIndexChanged(int) { deviceZonePending = true; }

void MainSpace::on_cmb_info_deviceZone_activated(int index)
{
    if (!deviceZonePending)
        return;
    deviceZonePending = false;
    KeptSelection kept(ui->lst_loop1);
    infoMultiplePropertySetter(index, false, ZoneProperty, QBitArray());
    constexpr int ZonesPage = 4;
    if (ui->wig_navigation->get_index() == ZonesPage)
        ui->lst_zoneMap->zoneChanged(index);
}

void MainSpace::on_cmb_info_operatingMode_currentIndexChanged(int)
{
    markPending(ui->cmb_info_operatingMode);
}

void MainSpace::on_cmb_info_operatingMode_activated(int index)
{
    applyPendingCombo(ui->cmb_info_operatingMode, index, 11);
}

void MainSpace::on_cmb_info_detectorBase_currentIndexChanged(int)
{
    markPending(ui->cmb_info_detectorBase);
}

void MainSpace::on_cmb_info_detectorBase_activated(int index)
{
    // The tone and output rows follow the new base.
    if (applyPendingCombo(ui->cmb_info_detectorBase, index, DetectorBaseProperty))
        showDevInfoViews(shownDeviceLoop, shownDeviceAddress, shownDeviceType);
}

void MainSpace::on_cmb_info_sounderBase_currentIndexChanged(int)
{
    markPending(ui->cmb_info_sounderBase);
}

void MainSpace::on_cmb_info_sounderBase_activated(int index)
{
    applyPendingCombo(ui->cmb_info_sounderBase, index, 13);
}

void MainSpace::on_cmb_info_volume_currentIndexChanged(int) { markPending(ui->cmb_info_volume); }

void MainSpace::on_cmb_info_volume_activated(int index)
{
    // Apollo lists volumes from 1; Argus from its disabled setting 0.
    const int volume = get_System_type() == System_Apollo ? index + 1 : index;
    applyPendingCombo(ui->cmb_info_volume, volume, 14);
}

void MainSpace::on_cmb_info_beacon_currentIndexChanged(int) { markPending(ui->cmb_info_beacon); }

void MainSpace::on_cmb_info_beacon_activated(int index)
{
    applyPendingCombo(ui->cmb_info_beacon, index, 15);
}

void MainSpace::on_cmb_info_evac_currentIndexChanged(int) { markPending(ui->cmb_info_evac); }

void MainSpace::on_cmb_info_evac_activated(int index)
{
    applyPendingCombo(ui->cmb_info_evac, index, 19);
}

void MainSpace::on_cmb_info_alert_currentIndexChanged(int) { markPending(ui->cmb_info_alert); }

void MainSpace::on_cmb_info_alert_activated(int index)
{
    applyPendingCombo(ui->cmb_info_alert, index, 20);
}

void MainSpace::on_cmb_info_classChange_currentIndexChanged(int)
{
    markPending(ui->cmb_info_classChange);
}

void MainSpace::on_cmb_info_classChange_activated(int index)
{
    applyPendingCombo(ui->cmb_info_classChange, index, 21);
}

void MainSpace::on_cmb_info_fault_currentIndexChanged(int) { markPending(ui->cmb_info_fault); }

void MainSpace::on_cmb_info_fault_activated(int index)
{
    applyPendingCombo(ui->cmb_info_fault, index, 22);
}

void MainSpace::on_cmb_info_alarm_currentIndexChanged(int) { markPending(ui->cmb_info_alarm); }

void MainSpace::on_cmb_info_alarm_activated(int index)
{
    applyPendingCombo(ui->cmb_info_alarm, index, 23);
}

void MainSpace::on_cmb_info_delays_currentIndexChanged(int) { markPending(ui->cmb_info_delays); }

void MainSpace::on_cmb_info_delays_activated(int index)
{
    applyPendingCombo(ui->cmb_info_delays, index, 24);
}

void MainSpace::on_cmb_info_muster_currentIndexChanged(int) { markPending(ui->cmb_info_muster); }

void MainSpace::on_cmb_info_muster_activated(int index)
{
    applyPendingCombo(ui->cmb_info_muster, index, 25);
}

void MainSpace::on_cmb_info_stageResponse_currentIndexChanged(int)
{
    markPending(ui->cmb_info_stageResponse);
}

void MainSpace::on_cmb_info_stageResponse_activated(int index)
{
    applyPendingCombo(ui->cmb_info_stageResponse, index, 26);
}

void MainSpace::on_cmb_info_groupResponse_currentIndexChanged(int)
{
    markPending(ui->cmb_info_groupResponse);
}

void MainSpace::on_cmb_info_groupResponse_activated(int index)
{
    applyPendingCombo(ui->cmb_info_groupResponse, index, 27);
}

void MainSpace::on_cmb_info_zonalResponse_currentIndexChanged(int)
{
    markPending(ui->cmb_info_zonalResponse);
}

void MainSpace::on_cmb_info_zonalResponse_activated(int index)
{
    applyPendingCombo(ui->cmb_info_zonalResponse, index, 28);
}

void MainSpace::on_cmb_info_sounderProfile_currentIndexChanged(int)
{
    markPending(ui->cmb_info_sounderProfile);
}

void MainSpace::on_cmb_info_sounderProfile_activated(int index)
{
    applyPendingCombo(ui->cmb_info_sounderProfile, index, 46);
}

void MainSpace::on_cmb_info_sounderProfile_Enable_currentIndexChanged(int)
{
    markPending(ui->cmb_info_sounderProfile_Enable);
}

void MainSpace::on_cmb_info_sounderProfile_Enable_activated(int index)
{
    applyPendingCombo(ui->cmb_info_sounderProfile_Enable, index, 47);
}

void MainSpace::on_cmb_info_sounderTonex_currentIndexChanged(int)
{
    // The sounder tone x row is never shown; its choice is not a device setting.
}

// Check boxes apply at once. Those connected on release read their state, the others the click.
static bool isTicked(const QCheckBox* box) { return box->checkState() != Qt::Unchecked; }

void MainSpace::on_chb_info_latching_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_latching), 34, QBitArray());
}

void MainSpace::on_chb_info_silentMode_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_silentMode), 37, QBitArray());
}

void MainSpace::on_chb_info_isolator_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_isolator), 44, QBitArray());
}

void MainSpace::on_chb_info_silenceable_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_silenceable), 32, QBitArray());
}

void MainSpace::on_chb_info_out2_fire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out2_fire), 48, QBitArray());
}

void MainSpace::on_chb_info_out2_zonalFire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out2_zonalFire), 50, QBitArray());
}

void MainSpace::on_chb_info_out2_groupFire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out2_groupFire), 52, QBitArray());
}

void MainSpace::on_chb_info_out3_fire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out3_fire), 49, QBitArray());
}

void MainSpace::on_chb_info_out3_zonalFire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out3_zonalFire), 51, QBitArray());
}

void MainSpace::on_chb_info_out3_groupFire_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out3_groupFire), 53, QBitArray());
}

void MainSpace::on_chb_info_out2_evac_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out2_evac), 54, QBitArray());
}

void MainSpace::on_chb_info_out3_evac_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_out3_evac), 55, QBitArray());
}

void MainSpace::on_chb_info_monitor_inputs_released()
{
    infoMultiplePropertySetter(0, isTicked(ui->chb_info_monitor_inputs), 56, QBitArray());
}

void MainSpace::on_chb_info_silenceable_clicked(bool)
{
    // Applied on release.
}

void MainSpace::on_chb_info_commonFire_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 29, QBitArray());
    ui->chb_info_zonalFire->setChecked(false);
    ui->chb_info_groupFire->setChecked(false);
}

void MainSpace::on_chb_info_zonalFire_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 30, QBitArray());
    ui->chb_info_commonFire->setChecked(false);
}

void MainSpace::on_chb_info_groupFire_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 31, QBitArray());
    ui->chb_info_commonFire->setChecked(false);
}

void MainSpace::on_chb_info_FARE_alarm_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 42, QBitArray());
}

void MainSpace::on_chb_info_FARE_fault_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 43, QBitArray());
}

void MainSpace::on_chb_info_musterTone_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 33, QBitArray());
}

void MainSpace::on_chb_info_scFire_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 35, QBitArray());
}

void MainSpace::on_chb_info_intrinsSafe_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 36, QBitArray());
}

void MainSpace::on_chb_info_priorityMode_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 38, QBitArray());
}

void MainSpace::on_chb_info_detectorRemoval_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 39, QBitArray());
}

void MainSpace::on_chb_info_sounderDelay_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 40, QBitArray());
}

void MainSpace::on_chb_info_noNc_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 41, QBitArray());
}

void MainSpace::on_chb_info_dependency_clicked(bool checked)
{
    infoMultiplePropertySetter(0, checked, 45, QBitArray());
}

// The name field: the typed text is kept and applied once when the edit ends (Return, Enter or
// leaving the field).
void MainSpace::on_txt_info_deviceName_textEdited(const QString& text)
{
    ui->txt_info_deviceName->setStoredText(text);
    deviceNamePending = true;
}

void MainSpace::on_txt_info_deviceName_editingFinished()
{
    if (!deviceNamePending)
        return;
    deviceNamePending = false;
    KeptSelection loopList(ui->lst_loop1);
    KeptSelection allDevices(ui->tbl_allDevices);
    KeptSelection groupInputs(ui->lst_groupInputAllDevices);
    KeptSelection groupOutputs(ui->lst_groupOutputAllDevices);
    infoMultiplePropertySetter(0, false, NameProperty, QBitArray());
}

void MainSpace::on_txt_info_deviceName_returnPressed() { on_txt_info_deviceName_editingFinished(); }
