// The device property panel: an edit of one of its widgets applied to every selected device as
// one undoable step, the property identifiers, and the group buttons and pop-ups.
//
// A combo box applies the entry chosen to every selected device whose value differs, whatever the
// box showed before: of several devices, the box shows the value of one. The name field applies
// only after its text was typed (the pending edit). An edit that changes no device makes no
// command.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/command_changedevicesgroups.h"
#include "commands/undoviewsteps.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "panelui/model_nagivation.h"
#include "panelui/widget_navigation.h"
#include "views/customlistalldevicesview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customtablegroupsmodel.h"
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
#include <iterator>
#include <utility>
#include <vector>

#include "ui_mainspace.h"

namespace {

using GroupEdit = command_changeDevicesGroups;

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

// What an edit of a property does to one device.
enum class Apply {
    Nothing,
    Zone, // release the old zone's count, then set the zone to the index
    InputGroups, // the group set, when the device takes input groups
    OutputGroups, // the group set, when the device takes output groups
    Name, // the name field's stored text, when an address holds a device
    DetectorBase, // the base and the base picture
    Tone, // the tone, index + 1
    SounderEnable, // enabled when the index is not 0
    Index, // the row's index setter with the index
    Check, // the row's check setter with the tick
};

using IndexSetter = void (Device::*)(int);
using CheckSetter = void (Device::*)(bool);
// The panel widget that an edit records as edited, so that undo and redo can show it again.
using FormWidget = QWidget* (*)(const Ui::MainSpace&);

// One property identifier of the device panel: its widget (null for the group sets, 7, 17 and
// 18), what an edit does and, for the plain values, the Device setter; for a group set, the grid
// of the pop-up it comes from and where that pop-up opens, which its command is told.
struct PropertyRow {
    int id;
    FormWidget widget;
    Apply apply;
    IndexSetter setIndex;
    CheckSetter setCheck;
    int groupGrid; // GroupEdit::GroupGrid; -1 for the other properties
    bool fromButton; // GroupEdit::FromButton or GroupEdit::AtDevice
};

constexpr PropertyRow special(int id, Apply apply, FormWidget widget = nullptr)
{
    return { id, widget, apply, nullptr, nullptr, -1, false };
}

constexpr PropertyRow groupRow(int id, GroupEdit::GroupGrid grid, bool fromButton)
{
    const bool inputs = grid == GroupEdit::InputGrid || grid == GroupEdit::BothInputGrid;
    return { id, nullptr, inputs ? Apply::InputGroups : Apply::OutputGroups, nullptr, nullptr, grid,
        fromButton };
}

constexpr PropertyRow byIndex(int id, FormWidget widget, IndexSetter setter)
{
    return { id, widget, Apply::Index, setter, nullptr, -1, false };
}

constexpr PropertyRow byCheck(int id, FormWidget widget, CheckSetter setter)
{
    return { id, widget, Apply::Check, nullptr, setter, -1, false };
}

#define FORM(name) [](const Ui::MainSpace& form) -> QWidget* { return form.name; }

// Row i holds identifier i.
constexpr PropertyRow propertyRows[] = {
    special(ZoneProperty, Apply::Zone, FORM(cmb_info_deviceZone)),
    groupRow(InputGroupsButton, GroupEdit::InputGrid, GroupEdit::FromButton),
    groupRow(OutputGroupsButton, GroupEdit::OutputGrid, GroupEdit::FromButton),
    groupRow(InputGroupsCell, GroupEdit::InputGrid, GroupEdit::AtDevice),
    groupRow(OutputGroupsCell, GroupEdit::OutputGrid, GroupEdit::AtDevice),
    groupRow(InputGroupsBoth, GroupEdit::BothInputGrid, GroupEdit::AtDevice),
    groupRow(OutputGroupsBoth, GroupEdit::BothOutputGrid, GroupEdit::AtDevice),
    special(7, Apply::Nothing),
    special(NameProperty, Apply::Name, FORM(txt_info_deviceName)),
    byIndex(9, FORM(cmb_info_daySensitvity), &Device::setDay),
    byIndex(10, FORM(cmb_info_nightSensitvity), &Device::setNight),
    byIndex(11, FORM(cmb_info_operatingMode), &Device::setMode),
    special(DetectorBaseProperty, Apply::DetectorBase, FORM(cmb_info_detectorBase)),
    byIndex(13, FORM(cmb_info_sounderBase), &Device::setSounderBase),
    byIndex(14, FORM(cmb_info_volume), &Device::setVolume),
    byIndex(15, FORM(cmb_info_beacon), &Device::setBeacon),
    special(16, Apply::Tone, FORM(cmb_info_tone)),
    special(17, Apply::Nothing),
    special(18, Apply::Nothing),
    byIndex(19, FORM(cmb_info_evac), &Device::setEvac),
    byIndex(20, FORM(cmb_info_alert), &Device::setAlert),
    byIndex(21, FORM(cmb_info_classChange), &Device::setClass),
    byIndex(22, FORM(cmb_info_fault), &Device::setFault),
    byIndex(23, FORM(cmb_info_alarm), &Device::setAlarm),
    byIndex(24, FORM(cmb_info_delays), &Device::setDelays),
    byIndex(25, FORM(cmb_info_muster), &Device::setMuster),
    byIndex(26, FORM(cmb_info_stageResponse), &Device::setStage),
    byIndex(27, FORM(cmb_info_groupResponse), &Device::setGroup),
    byIndex(28, FORM(cmb_info_zonalResponse), &Device::setZonal),
    byCheck(29, FORM(chb_info_commonFire), &Device::setCommonFire),
    byCheck(30, FORM(chb_info_zonalFire), &Device::setZonalFire),
    byCheck(31, FORM(chb_info_groupFire), &Device::setGroupFire),
    byCheck(32, FORM(chb_info_silenceable), &Device::setSilenceable),
    byCheck(33, FORM(chb_info_musterTone), &Device::setMusterTone),
    byCheck(34, FORM(chb_info_latching), &Device::setLatching),
    byCheck(35, FORM(chb_info_scFire), &Device::setScFire),
    byCheck(36, FORM(chb_info_intrinsSafe), &Device::setIntrinsSafe),
    byCheck(37, FORM(chb_info_silentMode), &Device::setSilentMode),
    byCheck(38, FORM(chb_info_priorityMode), &Device::setPriorityMode),
    byCheck(39, FORM(chb_info_detectorRemoval), &Device::setDetectorRemoval),
    byCheck(40, FORM(chb_info_sounderDelay), &Device::setSounderDelay),
    byCheck(41, FORM(chb_info_noNc), &Device::setNoNc),
    byCheck(42, FORM(chb_info_FARE_alarm), &Device::setFareAlarm),
    byCheck(43, FORM(chb_info_FARE_fault), &Device::setFareFault),
    byCheck(44, FORM(chb_info_isolator), &Device::setIsolator),
    byCheck(45, FORM(chb_info_dependency), &Device::setDepend),
    byIndex(46, FORM(cmb_info_sounderProfile), &Device::setProfile),
    special(47, Apply::SounderEnable, FORM(cmb_info_sounderProfile_Enable)),
    byCheck(48, FORM(chb_info_out2_fire), &Device::setOut2Fire),
    byCheck(49, FORM(chb_info_out3_fire), &Device::setOut3Fire),
    byCheck(50, FORM(chb_info_out2_zonalFire), &Device::setOut2ZonalFire),
    byCheck(51, FORM(chb_info_out3_zonalFire), &Device::setOut3ZonalFire),
    byCheck(52, FORM(chb_info_out2_groupFire), &Device::setOut2GroupFire),
    byCheck(53, FORM(chb_info_out3_groupFire), &Device::setOut3GroupFire),
    byCheck(54, FORM(chb_info_out2_evac), &Device::setOut2Evac),
    byCheck(55, FORM(chb_info_out3_evac), &Device::setOut3Evac),
    byCheck(56, FORM(chb_info_monitor_inputs), &Device::setMonitorInputs),
};

#undef FORM

constexpr int PropertyCount = int(std::size(propertyRows));

constexpr bool rowsInIdentifierOrder()
{
    for (int i = 0; i < PropertyCount; ++i) {
        if (propertyRows[i].id != i)
            return false;
    }
    return true;
}

static_assert(rowsInIdentifierOrder(), "row i of the property table holds identifier i");

// The row of an identifier; null for a number that names no property.
const PropertyRow* propertyRow(int prop)
{
    return prop >= 0 && prop < PropertyCount ? &propertyRows[prop] : nullptr;
}

// A device's own groups with those of changed taken from chosen: the groups a tick or the menu
// of a pop-up changed, and no other, go to every selected device.
QBitArray withGroupsChanged(QBitArray own, QBitArray chosen, QBitArray changed)
{
    own.resize(Dimensions::GroupCount);
    chosen.resize(Dimensions::GroupCount);
    changed.resize(Dimensions::GroupCount);
    return (own & ~changed) | (chosen & changed);
}

// The identifier of the property that widget edits, from its row of the table; -1 for a widget
// that edits no device property.
int propertyOf(const Ui::MainSpace& form, const QObject* widget)
{
    for (const PropertyRow& row : propertyRows) {
        if (row.widget && row.widget(form) == widget)
            return row.id;
    }
    return -1;
}

} // namespace

void MainSpace::infoPropertySetter(
    int loop, int addr, int index, bool check, int prop, QBitArray grp)
{
    if (!Dimensions::isLoopAddress(loop, addr))
        return;
    Device* device = deviceAt(unsigned(loop), unsigned(addr));
    const PropertyRow* row = propertyRow(prop);
    if (!device || !row)
        return;
    if (row->widget)
        editedPropertyWidget = row->widget(*ui);

    switch (row->apply) {
    case Apply::Zone:
        device->releaseZoneIfPresent();
        device->setZone(index);
        break;
    case Apply::InputGroups:
        if (device->takesInputGroups())
            device->setInputGroups(grp);
        break;
    case Apply::OutputGroups:
        if (device->takesOutputGroups())
            device->setOutputGroups(grp);
        break;
    case Apply::Name:
        device->setNameIfConfigured(ui->txt_info_deviceName->storedText());
        break;
    case Apply::DetectorBase:
        applyDetectorBase(*device, index);
        break;
    case Apply::Tone:
        device->setTone(index + 1);
        break;
    case Apply::SounderEnable:
        device->setEnable(index != 0);
        break;
    case Apply::Index:
        (device->*row->setIndex)(index);
        break;
    case Apply::Check:
        (device->*row->setCheck)(check);
        break;
    case Apply::Nothing:
        break;
    }
}

QVector<DeviceSelection::View> MainSpace::deviceViews() const
{
    using Layout = DeviceSelection::Layout;
    return { { ui->tbl_loop1, Layout::LoopGrid }, { ui->lst_loop1, Layout::LoopList },
        { ui->lst_zoneDevices, Layout::AllDevices },
        { ui->lst_groupInputAllDevices, Layout::AllDevices },
        { ui->lst_groupOutputAllDevices, Layout::AllDevices } };
}

bool MainSpace::infoMultiplePropertySetter(
    int index, bool check, int prop, QBitArray oldArray, const QBitArray& changedGroups)
{
    if (!sharedSelectionModel || !sharedSelectionModel->hasSelection())
        return false;

    // Which device each selected item names depends on the view that carries the selection;
    // rows hidden in a zone or group device list are left out.
    DeviceSelection::Rule rule;
    rule.skipHiddenRows = true;
    const QVector<DeviceSelection::View> views = deviceViews();
    const DeviceSelection::View* source
        = DeviceSelection::viewOf(sharedSelectionModel, views, rule);
    if (!source)
        return false;

    std::vector<Device*> copies;
    std::vector<Device*> live;
    const QVector<DeviceSelection::Place> places
        = DeviceSelection::places(sharedSelectionModel, *source, currentLoop, rule);
    const PropertyRow* row = propertyRow(prop);
    const bool groupSet
        = row && (row->apply == Apply::InputGroups || row->apply == Apply::OutputGroups);
    for (const DeviceSelection::Place& place : places) {
        Device* device = deviceAt(unsigned(place.loop), unsigned(place.address));
        // An empty address of the selection is no device to edit.
        if (!device || device->isEmpty())
            continue;
        auto* copy = new Device(-1, -1);
        copy->copyValues(*device);
        const QBitArray groups = groupSet
            ? withGroupsChanged(row->apply == Apply::InputGroups ? device->getInputGroups()
                                                                 : device->getOutputGroups(),
                oldArray, changedGroups)
            : oldArray;
        infoPropertySetter(place.loop, place.address, index, check, prop, groups);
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
        return false;
    }
    // The receiving command takes over the copies.
    if (prop == ZoneProperty)
        emit set_DevicesZones(n, copies.data(), live.data());
    else if (groupSet)
        emit set_DevicesGroups(n, copies.data(), live.data(), row->groupGrid, row->fromButton);
    else
        emit set_DevicesProperties(n, copies.data(), live.data());
    return true;
}

bool MainSpace::applyCombo(const QObject* combo, int value)
{
    return infoMultiplePropertySetter(value, false, propertyOf(*ui, combo), QBitArray());
}

// Group pop-ups: the button shows the count the pop-up sent; the groups the tick or the menu
// changed take their new state on each selected device, which keeps its other groups.
static void applyGroupSet(MainSpace* window, Ui::MainSpace* ui, QPushButton* button,
    const QBitArray& groups, int count, const QBitArray& changed, int prop)
{
    KeptSelection kept(ui->lst_loop1);
    button->setText(QString::number(count));
    window->infoMultiplePropertySetter(0, false, prop, groups, changed);
}

void MainSpace::showGroupInputInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, changed, InputGroupsButton);
}

void MainSpace::showGroupOutputInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(
        this, ui, ui->btn_deviceOutputGroup, newArray, count, changed, OutputGroupsButton);
}

void MainSpace::showGroupInputClickedInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, changed, InputGroupsCell);
}

void MainSpace::showGroupOutputClickedInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(this, ui, ui->btn_deviceOutputGroup, newArray, count, changed, OutputGroupsCell);
}

void MainSpace::showGroupInputBothClickedInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(this, ui, ui->btn_deviceInputGroup, newArray, count, changed, InputGroupsBoth);
}

void MainSpace::showGroupOutputBothClickedInfo(QBitArray newArray, int count, QBitArray changed)
{
    applyGroupSet(this, ui, ui->btn_deviceOutputGroup, newArray, count, changed, OutputGroupsBoth);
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
    const QPoint place = UndoViewSteps::groupPopupUnderButton(button, popup->tablesWidth());
    popup->showClickedAt(shownDeviceLoop, shownDeviceAddress, place.x(), place.y(), button->width(),
        button->height());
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

// The device combo boxes: the entry chosen, applied to the selection.
void MainSpace::on_cmb_info_daySensitvity_activated(int index)
{
    applyCombo(ui->cmb_info_daySensitvity, index);
}

void MainSpace::on_cmb_info_nightSensitvity_activated(int index)
{
    applyCombo(ui->cmb_info_nightSensitvity, index);
}

void MainSpace::on_cmb_info_tone_activated(int index)
{
    // Entries past the last tone store the last tone.
    applyCombo(ui->cmb_info_tone, std::min(index, HighestTone - 1));
}

void MainSpace::on_cmb_info_deviceZone_activated(int index)
{
    KeptSelection kept(ui->lst_loop1);
    if (applyCombo(ui->cmb_info_deviceZone, index)
        && ui->wig_navigation->get_index() == Model_nagivation::zonesTab)
        ui->lst_zoneMap->zoneChanged(index);
}

void MainSpace::on_cmb_info_operatingMode_activated(int index)
{
    applyCombo(ui->cmb_info_operatingMode, index);
}

void MainSpace::on_cmb_info_detectorBase_activated(int index)
{
    // The tone and output rows follow the new base, the count of the highlight kept.
    if (applyCombo(ui->cmb_info_detectorBase, index))
        showHighlightAfresh();
}

void MainSpace::on_cmb_info_sounderBase_activated(int index)
{
    applyCombo(ui->cmb_info_sounderBase, index);
}

void MainSpace::on_cmb_info_volume_activated(int index)
{
    // Apollo lists volumes from 1; Argus from its disabled setting 0.
    const int volume = get_System_type() == System_Apollo ? index + 1 : index;
    applyCombo(ui->cmb_info_volume, volume);
}

void MainSpace::on_cmb_info_beacon_activated(int index) { applyCombo(ui->cmb_info_beacon, index); }

void MainSpace::on_cmb_info_evac_activated(int index) { applyCombo(ui->cmb_info_evac, index); }

void MainSpace::on_cmb_info_alert_activated(int index) { applyCombo(ui->cmb_info_alert, index); }

void MainSpace::on_cmb_info_classChange_activated(int index)
{
    applyCombo(ui->cmb_info_classChange, index);
}

void MainSpace::on_cmb_info_fault_activated(int index) { applyCombo(ui->cmb_info_fault, index); }

void MainSpace::on_cmb_info_alarm_activated(int index) { applyCombo(ui->cmb_info_alarm, index); }

void MainSpace::on_cmb_info_delays_activated(int index) { applyCombo(ui->cmb_info_delays, index); }

void MainSpace::on_cmb_info_muster_activated(int index) { applyCombo(ui->cmb_info_muster, index); }

void MainSpace::on_cmb_info_stageResponse_activated(int index)
{
    applyCombo(ui->cmb_info_stageResponse, index);
}

void MainSpace::on_cmb_info_groupResponse_activated(int index)
{
    applyCombo(ui->cmb_info_groupResponse, index);
}

void MainSpace::on_cmb_info_zonalResponse_activated(int index)
{
    applyCombo(ui->cmb_info_zonalResponse, index);
}

void MainSpace::on_cmb_info_sounderProfile_activated(int index)
{
    applyCombo(ui->cmb_info_sounderProfile, index);
}

void MainSpace::on_cmb_info_sounderProfile_Enable_activated(int index)
{
    applyCombo(ui->cmb_info_sounderProfile_Enable, index);
}

void MainSpace::on_cmb_info_sounderTonex_currentIndexChanged(int)
{
    // The sounder tone x row is never shown; its choice is not a device setting.
}

// Check boxes apply at once: the property of the box, found in the table, with the tick. Those
// connected on release read their state, the others the click.
static void applyTick(
    MainSpace* window, const Ui::MainSpace& form, const QCheckBox* box, bool ticked)
{
    window->infoMultiplePropertySetter(0, ticked, propertyOf(form, box), QBitArray());
}

static void applyTickState(MainSpace* window, const Ui::MainSpace& form, const QCheckBox* box)
{
    applyTick(window, form, box, box->checkState() != Qt::Unchecked);
}

void MainSpace::on_chb_info_latching_released()
{
    applyTickState(this, *ui, ui->chb_info_latching);
}

void MainSpace::on_chb_info_silentMode_released()
{
    applyTickState(this, *ui, ui->chb_info_silentMode);
}

void MainSpace::on_chb_info_isolator_released()
{
    applyTickState(this, *ui, ui->chb_info_isolator);
}

void MainSpace::on_chb_info_silenceable_released()
{
    applyTickState(this, *ui, ui->chb_info_silenceable);
}

void MainSpace::on_chb_info_out2_fire_released()
{
    applyTickState(this, *ui, ui->chb_info_out2_fire);
}

void MainSpace::on_chb_info_out2_zonalFire_released()
{
    applyTickState(this, *ui, ui->chb_info_out2_zonalFire);
}

void MainSpace::on_chb_info_out2_groupFire_released()
{
    applyTickState(this, *ui, ui->chb_info_out2_groupFire);
}

void MainSpace::on_chb_info_out3_fire_released()
{
    applyTickState(this, *ui, ui->chb_info_out3_fire);
}

void MainSpace::on_chb_info_out3_zonalFire_released()
{
    applyTickState(this, *ui, ui->chb_info_out3_zonalFire);
}

void MainSpace::on_chb_info_out3_groupFire_released()
{
    applyTickState(this, *ui, ui->chb_info_out3_groupFire);
}

void MainSpace::on_chb_info_out2_evac_released()
{
    applyTickState(this, *ui, ui->chb_info_out2_evac);
}

void MainSpace::on_chb_info_out3_evac_released()
{
    applyTickState(this, *ui, ui->chb_info_out3_evac);
}

void MainSpace::on_chb_info_monitor_inputs_released()
{
    applyTickState(this, *ui, ui->chb_info_monitor_inputs);
}

void MainSpace::on_chb_info_silenceable_clicked(bool)
{
    // Applied on release.
}

void MainSpace::on_chb_info_commonFire_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_commonFire, checked);
    ui->chb_info_zonalFire->setChecked(false);
    ui->chb_info_groupFire->setChecked(false);
}

void MainSpace::on_chb_info_zonalFire_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_zonalFire, checked);
    ui->chb_info_commonFire->setChecked(false);
}

void MainSpace::on_chb_info_groupFire_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_groupFire, checked);
    ui->chb_info_commonFire->setChecked(false);
}

void MainSpace::on_chb_info_FARE_alarm_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_FARE_alarm, checked);
}

void MainSpace::on_chb_info_FARE_fault_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_FARE_fault, checked);
}

void MainSpace::on_chb_info_musterTone_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_musterTone, checked);
}

void MainSpace::on_chb_info_scFire_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_scFire, checked);
}

void MainSpace::on_chb_info_intrinsSafe_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_intrinsSafe, checked);
}

void MainSpace::on_chb_info_priorityMode_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_priorityMode, checked);
}

void MainSpace::on_chb_info_detectorRemoval_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_detectorRemoval, checked);
}

void MainSpace::on_chb_info_sounderDelay_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_sounderDelay, checked);
}

void MainSpace::on_chb_info_noNc_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_noNc, checked);
}

void MainSpace::on_chb_info_dependency_clicked(bool checked)
{
    applyTick(this, *ui, ui->chb_info_dependency, checked);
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
