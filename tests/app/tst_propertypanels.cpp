// The property column of the main window: the rows the device panel shows for each kind of
// device, the property identifiers, edits made there becoming one undo step each (and none when
// nothing changes), the zone and group panels, the zone warnings and the all-devices filter.
#include "app/mainwindowglobals.h"
#include "commands/command.h"
#include "commands/command_changedevicesgroups.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/app/textroom.h"
#include "tests/app/wiredwindow.h"
#include "tests/common/loopgridcell.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"
#include "views/listdisabledzonesdelegate.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <memory>

#include "ui_mainspace.h"

namespace {

// Object names of the rows every device-page case of display_data expects. The Repeater case
// expects these and nothing more. shownRows compares them as plain strings with the form's object
// names, so a renamed widget in the form has to be renamed here too, spelling included.
const QStringList Common = { "lbl_id", "txt_info_deviceId", "lbl_description",
    "txt_info_deviceDescription", "lbl_voltage", "txt_info_deviceCode" };
// Type and subtype rows. Only the Argus cases add them; no Apollo or Repeater row of display_data
// includes them.
const QStringList ArgusCodes
    = { "lbl_type", "txt_info_deviceType", "lbl_subType", "txt_info_deviceSubType" };
// Name and zone rows. catalogueTypesHaveRoleAndRows takes the name field's visibility as the sign
// that a type shows property rows, so every list built with these counts as having rows.
const QStringList NameZone
    = { "lbl_name", "txt_info_deviceName", "lbl_zone", "cmb_info_deviceZone" };
// Day and night sensitivity. They appear in the Argus type 1, type 45 and Apollo variant 3 cases
// and are absent for Argus type 3 and Apollo variant 4.
const QStringList Sensitivity = { "lbl_daySenstivity", "cmb_info_daySensitvity",
    "lbl_nightSenstivity", "cmb_info_nightSensitvity" };
// Detector base combo and dependency box. The Argus 45 case adds only chb_info_dependency, without
// this list, because that type shows dependency but no base.
const QStringList Base = { "lbl_detectorBase", "cmb_info_detectorBase", "chb_info_dependency" };
// Input-side rows: the latching box and the input group button. Every case that also lists
// NonAlarm or Base uses them.
const QStringList InputRows
    = { "lbl_inputAttributes", "chb_info_latching", "lbl_group", "btn_deviceInputGroup" };
const QStringList Silenceable = { "lbl_outputResponses", "chb_info_silenceable" };
const QStringList ToneRows = { "lbl_tone", "cmb_info_tone", "lbl_toneB", "txt_info_deviceToneB",
    "lbl_volume", "cmb_info_volume" };
// The eight caption and combo pairs (sixteen names) that OutputRows and RelayRows share. The alarm
// combo's entries are what display compares against the responses column.
const QStringList EightResponses = { "lbl_alarm", "cmb_info_alarm", "lbl_zonalResponse",
    "cmb_info_zonalResponse", "lbl_evac", "cmb_info_evac", "lbl_delays", "cmb_info_delays",
    "lbl_groupResponse", "cmb_info_groupResponse", "lbl_stageResponse", "cmb_info_stageResponse",
    "lbl_alert", "cmb_info_alert", "lbl_classChange", "cmb_info_classChange" };
// The explicit QStringList makes operator+ join two lists; a bare braced list cannot be the left
// operand of +. The output group row, the sounder profile combo and its enable box come before the
// eight responses.
const QStringList OutputRows = QStringList { "lbl_groupOutput", "btn_deviceOutputGroup",
    "lbl_sounderProfile", "cmb_info_sounderProfile", "cmb_info_sounderProfile_Enable" }
    + EightResponses;
// Relays show the fault row and the noNc box in place of the output group and sounder profile
// rows, then the same eight responses.
const QStringList RelayRows
    = QStringList { "lbl_fault", "cmb_info_fault", "chb_info_noNc" } + EightResponses;
const QStringList NonAlarm = { "chb_info_isolator" };
// The second and third output boxes plus input monitoring. Only the Apollo 64 case of display_data
// lists them.
const QStringList ThreeOutputs
    = { "chb_info_out2_fire", "chb_info_out2_zonalFire", "chb_info_out2_groupFire",
          "chb_info_out2_evac", "chb_info_out3_fire", "chb_info_out3_zonalFire",
          "chb_info_out3_groupFire", "chb_info_out3_evac", "chb_info_monitor_inputs" };

// Takes the list by value, so the caller's list is left untouched. display passes both sides
// through this function, which makes the comparison ignore order and repeated names. For example,
// {"b", "a", "b"} becomes {"a", "b"}.
QStringList sorted(QStringList names)
{
    names.removeDuplicates();
    names.sort();
    return names;
}

// A table model of rows rows (the 960 loop addresses, the 36 zones) while the view's own model
// has none.
void giveRows(QTableView* view, std::unique_ptr<QStandardItemModel>& model, int rows = 960)
{
    // An existing model with enough rows is kept, so a later call with the same member reuses the
    // rows and any hidden state set on them. That is why hiddenListRowsSkipped unhides its row
    // before returning.
    if (view->model() && view->model()->rowCount() >= rows)
        return;
    // Six columns. QTableView::setModel does not take ownership, so the unique_ptr member keeps
    // the model alive for as long as the view uses it.
    model = std::make_unique<QStandardItemModel>(rows, 6);
    view->setModel(model.get());
}

// Scans rows 0 to 959, the loop-address layout where row = loop * 240 + address. For example, loop
// index 3 address 100 is row 820, written 720 + 100 in filter_data.
QList<int> visibleRows(const QTableView* view)
{
    QList<int> rows;
    for (int row = 0; row < 960; ++row) {
        if (!view->isRowHidden(row))
            rows << row;
    }
    return rows;
}

// The value a property identifier sets, read back from the device.
int readProperty(const Device& d, int prop)
{
    // Maps each property identifier used by identifiers to the getter it affects. The test uses it
    // to check one identifier's result, and it compares all of 0..56 before and after for the
    // identifiers expected to change nothing.
    switch (prop) {
    case 0:
        return d.getZone();
    // Identifiers 1, 3 and 5 read the input group count, and 2, 4 and 6 the output group count.
    // identifiers passes a set with bits 4 and 60, so each of the six expects 2.
    case 1:
    case 3:
    case 5:
        return d.countInputGroups();
    case 2:
    case 4:
    case 6:
        return d.countOutputGroups();
    case 9:
        return d.getDay();
    case 10:
        return d.getNight();
    case 11:
        return d.getMode();
    case 12:
        return d.getBase();
    case 13:
        return d.getSounderBase();
    case 14:
        return d.getVolume();
    case 15:
        return d.getBeacon();
    case 16:
        return d.getTone();
    case 19:
        return d.getEvac();
    case 20:
        return d.getAlert();
    case 21:
        return d.getClass();
    case 22:
        return d.getFault();
    case 23:
        return d.getAlarm();
    case 24:
        return d.getDelays();
    case 25:
        return d.getMuster();
    case 26:
        return d.getStage();
    case 27:
        return d.getGroup();
    case 28:
        return d.getZonal();
    case 29:
        return d.getCommonFire();
    case 30:
        return d.getZonalFire();
    case 31:
        return d.getGroupFire();
    case 32:
        return d.getSilenceable();
    case 33:
        return d.getMusterTone();
    case 34:
        return d.getLatching();
    case 35:
        return d.getScFire();
    case 36:
        return d.getIntrinsSafe();
    case 37:
        return d.getSilentMode();
    case 38:
        return d.getPriorityMode();
    case 39:
        return d.getDetectorRemoval();
    case 40:
        return d.getSounderDelay();
    case 41:
        return d.getNoNc();
    case 42:
        return d.getFareAlarm();
    case 43:
        return d.getFareFault();
    case 44:
        return d.getIsolator();
    case 45:
        return d.getDepend();
    case 46:
        return d.getProfile();
    case 47:
        return d.getEnable();
    case 48:
        return d.getOut2Fire();
    case 49:
        return d.getOut3Fire();
    case 50:
        return d.getOut2ZonalFire();
    case 51:
        return d.getOut3ZonalFire();
    case 52:
        return d.getOut2GroupFire();
    case 53:
        return d.getOut3GroupFire();
    case 54:
        return d.getOut2Evac();
    case 55:
        return d.getOut3Evac();
    case 56:
        return d.getMonitorInputs();
    // Identifiers without a getter here, such as 7, 8, 17, 18 and 57, read as -1 both before and
    // after, so the unchanged check passes for them. The name (8) is compared separately with
    // getName.
    default:
        return -1;
    }
}

// The user picks entry index of a combo box: an index change first, then the activation.
void choose(QComboBox* combo, int index)
{
    // QComboBox::setCurrentIndex emits currentIndexChanged but not activated. The activated signal
    // is therefore emitted by name afterwards, with Q_ARG(int) picking the int overload, as a real
    // pick emits both in this order.
    combo->setCurrentIndex(index);
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
}

const command* lastCommand()
{
    // Casts the top command, at count - 1, to the program's command type, so deviceCount and
    // recordedPropertyWidget can be read. Callers compare undoStack->count() first, so the stack
    // is known to hold the command they expect.
    return dynamic_cast<const command*>(undoStack->command(undoStack->count() - 1));
}

} // namespace

// Drives one main window opened once in initTestCase. init clears the undo stack, creates a fresh
// configuration, selects Argus and clears both loop-1 selections before each test function, so
// each function places its own devices. Tests that need geometry, focus or mouse input show the
// window themselves and hide it again before returning.
class TestPropertyPanels : public QObject, private WindowUnderTest
{
    Q_OBJECT

    std::unique_ptr<QStandardItemModel> allRows;
    std::unique_ptr<QStandardItemModel> zoneRows;
    // The 36-row model zoneWarnings gives the zone map list through giveRows.
    std::unique_ptr<QStandardItemModel> zoneMapRows;
    // Row models for the group input and output device lists. They are kept across test functions,
    // so rows hidden in one test stay hidden for the next unless restored.
    std::unique_ptr<QStandardItemModel> inputRows;
    std::unique_ptr<QStandardItemModel> outputRows;

    // Loops and addresses are zero-based and converted to unsigned for deviceAt. setDefaultName
    // gives the name the undo tests return to. For example, loop 0 address 40 becomes "LOOP 1
    // DEVICE 41", and the panel's address field shows address + 1.
    Device* place(int loop, int address, int type, int sub = 0, int var = 0)
    {
        Device* device = deviceAt(unsigned(loop), unsigned(address));
        device->setTypeCode(type, sub, var, 0);
        device->setDefaultName();
        return device;
    }

    // Selects cells of the loop grid (address = row * 10 + column) as a click there would.
    void selectGrid(std::initializer_list<int> addresses)
    {
        // Only the loop-1 grid is used, so every address given here is on loop index 0.
        QItemSelectionModel* selection = ui->tbl_loop1->selectionModel();
        // Cleared first, so cells left selected by an earlier step do not join the edit.
        selection->clearSelection();
        for (int address : addresses)
            selection->select(loopGridCell(ui->tbl_loop1->model(), address),
                QItemSelectionModel::Select);
        // The panel's edits take their target devices from sharedSelectionModel.
        // gridCellsOneCommand relies on this: three cells selected here become one command with a
        // deviceCount of 3.
        sharedSelectionModel = selection;
    }

    // The window shown and active, a detector at address 40 of loop 1 selected in the grid and
    // shown on the device panel.
    void showDetectorOnPanel()
    {
        window->show();
        QApplication::setActiveWindow(window);
        // An active window is needed because the name-field tests wait for keyboard focus, which
        // an inactive window does not get.
        QVERIFY(QTest::qWaitForWindowActive(window));
        place(0, 40, 1);
        selectGrid({ 40 });
        // The string argument is the count shown in lbl_info_deviceTotal; display passes "3" and
        // expects the label "3". The last three arguments give loop 0, address 40 and type 1.
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 40, 1);
    }

    // The system type switched as the window switches it when a project file or the new-panel
    // wizard sets it: the palette, with the device panel's tone list, is rebuilt for it.
    void useSystem(System_t system)
    {
        // The system type is static MainSpace state that outlives the window, so cleanupTestCase
        // sets it back explicitly.
        MainSpace::setup_System_type(system);
        // Emitting updateDevicesInTreeView rebuilds the palette and the tone list for the new
        // system. display checks this as 15 tone entries on Apollo and 31 otherwise.
        emit window->updateDevicesInTreeView();
    }

    QStringList shownRows() const
    {
        QStringList names;
        // Only direct children of the scroll contents count as rows. QWidget::isHidden reads each
        // widget's own hidden flag, not whether the window is on screen, so the check works with
        // the window hidden.
        const auto rows = ui->scrollAreaWidgetContents->findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        for (const QWidget* row : rows) {
            if (!row->isHidden())
                names << row->objectName();
        }
        return sorted(names);
    }

private slots:
    void initTestCase()
    {
        // Opened hidden; each test that needs the window on screen shows it and hides it again
        // before returning.
        QVERIFY(openWindow(Shown::No));
    }

    void init()
    {
        // Cleared before the new configuration, so no command still refers to the previous
        // configuration's devices when undo or redo runs.
        undoStack->clear();
        window->createConfiguration();
        useSystem(System_Argus);
        // The same screen_change(0) that the grid tests call after placing devices, so the loop
        // grid starts from the empty configuration.
        window->screen_change(0);
        ui->tbl_loop1->selectionModel()->clearSelection();
        ui->lst_loop1->selectionModel()->clearSelection();
    }

    void cleanupTestCase()
    {
        undoStack->clear();
        wired.reset();
        MainSpace::setup_System_type(System_Apollo);
    }

    // The property column's combo boxes are filled at start-up and every device row is hidden.
    void startUp()
    {
        // 36 zones in the device zone combo. The group filter's 66 entries are an open entry,
        // "Unassigned" and 64 groups; filter_data's "group 5" case uses index 6 for bit 4, so
        // entry index = group bit + 2.
        QCOMPARE(ui->cmb_info_deviceZone->count(), 36);
        QCOMPARE(ui->cmb_info_grpMode->count(), 5);
        QCOMPARE(ui->cmb_info_zoneDependency->count(), 2);
        QCOMPARE(ui->cmb_filter_deviceGroup->count(), 66);
        QCOMPARE(ui->cmb_filter_deviceLoop->currentIndex(), 0);
        // The loop, zone and group filters start at -1 for "no filter", while the type filter
        // starts at 0. filter checks that index 0 of the group combo returns the filter to -1.
        QCOMPARE(allDevicesLoopFilter, -1);
        QCOMPARE(allDevicesTypeFilter, 0);
        QCOMPARE(allDevicesZoneFilter, -1);
        QCOMPARE(allDevicesGroupFilter, -1);
        QCOMPARE(ui->cmb_iconLabel->count(), 3);
        // With every info widget hidden, shownRows finds no row at all, and the read button, the
        // picture and the count label are hidden or empty.
        window->hideAllInfoWidgets();
        QCOMPARE(shownRows(), QStringList());
        QVERIFY(ui->btn_upload->isHidden());
        QVERIFY(ui->gph_info_deviceImage->isHidden());
        QVERIFY(ui->lbl_info_deviceTotal->text().isEmpty());
    }

    void display_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("var");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("tone");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("toneIndex"); // -2: not checked
        QTest::addColumn<QString>("toneB"); // null: not checked
        QTest::addColumn<int>("volumeEntries"); // 0: not checked
        QTest::addColumn<int>("volumeIndex");
        QTest::addColumn<QStringList>("responses"); // entries of the response combos

        // The system column is an int, so the enum values are converted once here and reused in
        // every row.
        const int argus = System_Argus;
        const int apollo = System_Apollo;
        // The full Argus detector layout, without sensitivity. Type 1 adds Sensitivity, type 3
        // uses it as it is, and a base of 1 or 2 adds the sounder or multitone rows.
        const QStringList argusDetector = Common + ArgusCodes + NameZone + Base + InputRows;
        // Argus type 1 with base 0 and tone 1. The tone, tone B and volume checks are switched off
        // by -2, a null string and 0.
        QTest::newRow("Argus detector")
            << argus << 1 << 0 << 0 << 0 << 1 << 0 << (argusDetector + Sensitivity) << -2
            << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Argus 3: no sensitivity")
            << argus << 3 << 0 << 0 << 0 << 1 << 0 << argusDetector << -2 << QString() << 0 << 0
            << outputToneNames;
        QTest::newRow("Argus 45: no base")
            << argus << 45 << 0 << 0 << 0 << 1 << 0
            << (Common + ArgusCodes + NameZone + Sensitivity + InputRows
                   + QStringList { "chb_info_dependency" })
            << -2 << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Argus sounder base")
            << argus << 1 << 0 << 0 << 1 << 1 << 0
            << (argusDetector + Sensitivity + Silenceable + OutputRows) << -2 << QString() << 0 << 0
            << outputToneNames;
        // A multitone base (base 2) with tone 5 and volume 2 expects tone index 4, tone B text
        // sounderToneNames.at(5), four volume entries and volume index 2, so the Argus volume
        // index equals the stored volume.
        QTest::newRow("Argus multitone base, tone 5")
            << argus << 1 << 0 << 0 << 2 << 5 << 2
            << (argusDetector + Sensitivity + Silenceable + ToneRows + OutputRows) << 4
            << sounderToneNames.at(5) << 4 << 2 << outputToneNames;
        // Argus type 12 with subtype 31 is a multitone sounder. Tone 31 expects index 30, the last
        // of the 31 Argus tones, and tone B sounderToneNames.at(30).
        QTest::newRow("Argus multitone sounder, tone 31")
            << argus << 12 << 31 << 0 << 0 << 31 << 3
            << (Common + ArgusCodes + NameZone + Silenceable + ToneRows + OutputRows) << 30
            << sounderToneNames.at(30) << 4 << 3 << outputToneNames;
        QTest::newRow("Argus sounder without tone")
            << argus << 12 << 0 << 0 << 0 << 1 << 0
            << (Common + ArgusCodes + NameZone + Silenceable + OutputRows) << -2 << QString() << 0
            << 0 << outputToneNames;
        // Output-type devices (10, 51, 38, and Apollo 64) list offOnNames in the alarm combo; the
        // other cases that check responses expect outputToneNames.
        QTest::newRow("Argus output module")
            << argus << 10 << 0 << 0 << 0 << 1 << 0
            << (Common + ArgusCodes + NameZone + Silenceable + OutputRows) << -2 << QString() << 0
            << 0 << offOnNames;
        QTest::newRow("Argus 51 output")
            << argus << 51 << 0 << 0 << 0 << 1 << 0
            << (Common + ArgusCodes + NameZone + Silenceable + OutputRows) << -2 << QString() << 0
            << 0 << offOnNames;
        QTest::newRow("Argus input") << argus << 8 << 0 << 0 << 0 << 1 << 0
                                     << (Common + ArgusCodes + NameZone + NonAlarm + InputRows)
                                     << -2 << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Argus input and output")
            << argus << 38 << 0 << 0 << 0 << 1 << 0
            << (Common + ArgusCodes + NameZone + NonAlarm + InputRows + Silenceable + OutputRows)
            << -2 << QString() << 0 << 0 << offOnNames;
        QTest::newRow("Argus relay") << argus << 113 << 0 << 0 << 0 << 1 << 0
                                     << (Common + ArgusCodes + NameZone + Silenceable + RelayRows)
                                     << -2 << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Argus 41: name and zone")
            << argus << 41 << 0 << 0 << 0 << 1 << 0 << (Common + ArgusCodes + NameZone) << -2
            << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Argus 44: name and zone")
            << argus << 44 << 0 << 0 << 0 << 1 << 0 << (Common + ArgusCodes + NameZone) << -2
            << QString() << 0 << 0 << outputToneNames;
        // Type 18 and the Repeater case have an empty responses list, which skips the alarm and
        // muster entry checks.
        QTest::newRow("Argus 18: common rows")
            << argus << 18 << 0 << 0 << 0 << 1 << 0 << (Common + ArgusCodes) << -2 << QString() << 0
            << 0 << QStringList();
        // On Apollo the variant decides the sensitivity rows: type 160 variant 4 has none, and
        // variant 3 adds them.
        QTest::newRow("Apollo 160 variant 4")
            << apollo << 160 << 0 << 4 << 0 << 1 << 1 << (Common + NameZone + Base + InputRows)
            << -2 << QString() << 0 << 0 << outputToneNames;
        QTest::newRow("Apollo 160 variant 3")
            << apollo << 160 << 0 << 3 << 0 << 1 << 1
            << (Common + NameZone + Base + InputRows + Sensitivity) << -2 << QString() << 0 << 0
            << outputToneNames;
        // Apollo sounder with tone 2 and volume 7: tone index 1, tone B apolloToneNames.at(3),
        // seven volume entries and volume index 6. Unlike Argus, Apollo's volume index is the
        // stored volume minus one.
        QTest::newRow("Apollo sounder, volume 7")
            << apollo << 48 << 0 << 0 << 0 << 2 << 7
            << (Common + NameZone + Silenceable + ToneRows + OutputRows) << 1
            << apolloToneNames.at(3) << 7 << 6 << outputToneNames;
        // Tone 0 expects no current tone (index -1). QString("") is empty but not null, so the
        // tone B check runs here and expects an empty field rather than being skipped.
        QTest::newRow("Apollo sounder, tone 0")
            << apollo << 48 << 0 << 0 << 0 << 0 << 1
            << (Common + NameZone + Silenceable + ToneRows + OutputRows) << -1 << QString("") << 7
            << 0 << outputToneNames;
        QTest::newRow("Apollo sounder without tone")
            << apollo << 32 << 0 << 0 << 0 << 1 << 1
            << (Common + NameZone + Silenceable + OutputRows) << -2 << QString() << 0 << 0
            << outputToneNames;
        QTest::newRow("Apollo 64")
            << apollo << 64 << 0 << 0 << 0 << 1 << 1
            << (Common + NameZone + NonAlarm + ThreeOutputs + InputRows + Silenceable + OutputRows)
            << -2 << QString() << 0 << 0 << offOnNames;
        // The Repeater case keeps only the common rows even with base 2 set; display skips the
        // tone-count check for it.
        QTest::newRow("Repeater") << int(System_Repeater) << 1 << 0 << 0 << 2 << 1 << 0 << Common
                                  << -2 << QString() << 0 << 0 << QStringList();
    }

    void display()
    {
        QFETCH(int, system);
        QFETCH(int, type);
        QFETCH(int, sub);
        QFETCH(int, var);
        QFETCH(int, base);
        QFETCH(int, tone);
        QFETCH(int, volume);
        QFETCH(QStringList, shown);
        QFETCH(int, toneIndex);
        QFETCH(QString, toneB);
        QFETCH(int, volumeEntries);
        QFETCH(int, volumeIndex);
        QFETCH(QStringList, responses);

        useSystem(System_t(system));
        // Loop index 1 address 6, so the address field must read "7". The other values are set
        // after place, which has already set the type code and default name.
        Device* device = place(1, 6, type, sub, var);
        device->setBase(base);
        device->setTone(tone);
        device->setVolume(volume);
        // Zone 4 expects zone combo index 4, and alarm 1 expects alarm combo index 1 when those
        // rows are shown.
        device->setZone(4);
        device->setAlarm(1);
        // "3" is the count for lbl_info_deviceTotal, which is checked two steps later.
        // shownDeviceLoop, Address and Type must then match the arguments.
        window->UI_updateViews(0, QStringLiteral("3"), nullptr, 1, 6, type);

        QCOMPARE(shownRows(), sorted(shown));
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        QVERIFY(!ui->gph_info_deviceImage->isHidden());
        QVERIFY(!ui->btn_upload->isHidden() && !ui->btn_download->isHidden());
        QCOMPARE(ui->lbl_id->text(), QStringLiteral("Address :"));
        QCOMPARE(ui->txt_info_deviceId->text(), QStringLiteral("7"));
        QCOMPARE(ui->lbl_voltage->text(), QStringLiteral("Part Number :"));
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QStringLiteral("3"));
        QCOMPARE(shownDeviceLoop, 1);
        QCOMPARE(shownDeviceAddress, 6);
        QCOMPARE(shownDeviceType, type);
        if (shown.contains("cmb_info_deviceZone"))
            QCOMPARE(ui->cmb_info_deviceZone->currentIndex(), 4);
        // The tone list is the system type's: 15 Apollo first tones or the 31 Argus tones.
        if (system != System_Repeater)
            QCOMPARE(ui->cmb_info_tone->count(), system == System_Apollo ? 15 : 31);
        if (toneIndex != -2)
            QCOMPARE(ui->cmb_info_tone->currentIndex(), toneIndex);
        if (!toneB.isNull())
            QCOMPARE(ui->txt_info_deviceToneB->text(), toneB);
        if (volumeEntries) {
            QCOMPARE(ui->cmb_info_volume->count(), volumeEntries);
            QCOMPARE(ui->cmb_info_volume->currentIndex(), volumeIndex);
        }
        if (!responses.isEmpty()) {
            QStringList entries;
            for (int i = 0; i < ui->cmb_info_alarm->count(); ++i)
                entries << ui->cmb_info_alarm->itemText(i);
            QCOMPARE(entries, responses);
            // The muster combo holds the same number of entries as the alarm combo, although no
            // case lists it among the shown rows.
            QCOMPARE(ui->cmb_info_muster->count(), responses.size());
        }
        if (shown.contains("cmb_info_alarm"))
            QCOMPARE(ui->cmb_info_alarm->currentIndex(), 1);
        // Apollo uses the short base list and the other systems the full one, so the base combo's
        // count depends on the system switched to above.
        if (shown.contains("cmb_info_detectorBase"))
            QCOMPARE(ui->cmb_info_detectorBase->count(),
                system == System_Apollo ? detectorBaseNamesShort.size() : detectorBaseNames.size());
    }

    // Every type code of the system's catalogue takes a group role (Device::deviceClass) and
    // property rows (the kind tables of the window's device panel), but for the codes listed
    // here, which take none on purpose. A type added to the catalogue and to neither table
    // fails here rather than silently taking no groups and showing no rows.
    void catalogueTypesHaveRoleAndRows_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QList<int>>("noRole");
        QTest::addColumn<QList<int>>("noRows");

        // Argus 41 and 44 show the name and zone rows only, 51 is an output without groups, 23
        // is an input with groups but no rows.
        QTest::newRow("Argus") << int(System_Argus)
                               << QList<int> { 18, 20, 26, 30, 41, 44, 48, 51, 60, 99, 118 }
                               << QList<int> { 18, 20, 23, 26, 30, 48, 60, 99, 118 };
        // On Apollo the same five codes take neither groups nor rows.
        QTest::newRow("Apollo") << int(System_Apollo) << QList<int> { 1, 6, 24, 25, 100 }
                                << QList<int> { 1, 6, 24, 25, 100 };
    }

    void catalogueTypesHaveRoleAndRows()
    {
        QFETCH(int, system);
        QFETCH(QList<int>, noRole);
        QFETCH(QList<int>, noRows);

        useSystem(System_t(system));
        const ComponentCatalogue* catalogue = currentComponentCatalogue();
        QVERIFY(catalogue->rowCount() > 0);
        for (int row = 0; row < catalogue->rowCount(); ++row) {
            // One address is reused for every catalogue row. clear() comes before loadDefaults, so
            // nothing set by the previous row carries over into the checks.
            Device* device = deviceAt(1, 6);
            device->clear();
            device->loadDefaults(row);
            const int type = device->getType();
            const QString what = QStringLiteral("%1 (type code %2)")
                                     .arg(catalogue->text(row, CatalogueColumn::Part))
                                     .arg(type);
            // Each check passes when the role and the list disagree. A type with a role must be
            // absent from noRole, and a type without one must be listed; otherwise the message
            // names the part, its type code and what it did.
            const bool role = device->deviceClass() != Device::NoGroupRole;
            QVERIFY2(role != noRole.contains(type),
                qPrintable(what + (role ? " takes groups" : " takes no groups")));
            window->UI_updateViews(0, QStringLiteral("1"), nullptr, 1, 6, type);
            // Visibility of the name field stands for "shows property rows", which matches
            // NameZone being part of every layout except the common-rows-only ones.
            const bool rows = !ui->txt_info_deviceName->isHidden();
            QVERIFY2(rows != noRows.contains(type),
                qPrintable(what + (rows ? " shows property rows" : " shows no property rows")));
        }
    }

    // A click on a device in the loop grid fills the panel with that device.
    void gridClickShowsPanel()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Type 12 with subtype 31 and tone 3 should show tone index 2, since on Argus the index is
        // the stored tone minus one.
        place(0, 12, 12, 31)->setTone(3);
        window->screen_change(0);
        // Model cell (1, 2) is address 12 by the grid's row * 10 + column rule, so the panel must
        // then show address field "13".
        const QRect cell = ui->tbl_loop1->visualRect(ui->tbl_loop1->model()->index(1, 2));
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, cell.center());
        // The panel may be filled after the click returns, so the check is retried for up to ten
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(ui->txt_info_deviceId->text(), QStringLiteral("13"), 10000);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        QCOMPARE(shownDeviceAddress, 12);
        QCOMPARE(ui->cmb_info_tone->currentIndex(), 2);
        QVERIFY(!ui->cmb_info_tone->isHidden());
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QStringLiteral("1"));
        window->hide();
    }

    // A paste, a delete and a type change of a row of grid cells, and the undo of each (the
    // panel showing another device before it): the panel ends on the device page with the
    // values of the device the views report last, the last cell selected.
    void heldRefresh_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("undo");
        // Each edit appears twice, as done and as undone, giving six rows.
        for (const char* edit : { "paste", "delete", "type change" }) {
            QTest::addRow("%s", edit) << QString::fromLatin1(edit) << false;
            QTest::addRow("%s, undone", edit) << QString::fromLatin1(edit) << true;
        }
    }

    void heldRefresh()
    {
        QFETCH(QString, edit);
        QFETCH(bool, undo);
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        customTableView* grid = ui->tbl_loop1;
        const auto cell = [grid](int address) {
            return grid->visualRect(loopGridCell(grid->model(), address)).center();
        };
        const auto click = [&](int address, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell(address));
        };
        const auto selectRow = [&](int first, int last) {
            click(first, Qt::NoModifier);
            click(last, Qt::ShiftModifier);
            grid->setFocus();
        };
        // Detectors in zone 3 at 21 to 24; a detector without sensitivity at 60.
        for (int address = 21; address <= 24; ++address)
            place(0, address, 1)->setZone(2);
        // Type 3 has no sensitivity rows. The undo path shows it first, so a panel that kept the
        // old layout would still have the sensitivity combo hidden and fail the type-1 check.
        place(0, 60, 3);
        window->screen_change(0);
        QCOMPARE(grid->model()->rowCount(), 24);

        // By default the panel should end on address 24, the last cell of the selected row. The
        // paste moves this to 34, and a type change that is not undone moves it to 21.
        int shown = 24; // the address the panel shows at the end
        int total = 0; // the configured devices selected then
        // Copy 21 to 24 and paste into 31 to 34. Afterwards only the last clicked cell stays
        // selected, so the count label reads 1; after the undo, 34 is empty again, the label is
        // blank and the empty-address branch is taken.
        if (edit == QLatin1String("paste")) {
            selectRow(21, 24);
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            selectRow(31, 34);
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(deviceAt(0, 34)->getType(), 1);
            shown = 34;
            total = undo ? 0 : 1; // after the paste the last cell clicked stays selected
        } else if (edit == QLatin1String("delete")) {
            selectRow(21, 24);
            QTest::keyClick(grid, Qt::Key_Delete);
            QVERIFY(deviceAt(0, 24)->isEmpty());
            // The delete leaves four empty addresses and a blank count; its undo brings back the
            // four devices, so the label reads 4.
            total = undo ? 4 : 0;
        } else {
            const ComponentCatalogue& catalogue = *currentComponentCatalogue();
            QMimeData data;
            // The drop data names catalogue row 1 by its Id column and carries that row's picture
            // as image data.
            data.setText(QStringLiteral("new@~@") + catalogue.text(1, CatalogueColumn::Id));
            data.setImageData(QImage::fromData(catalogue.bytes(1, CatalogueColumn::Picture)));
            selectRow(21, 24);
            // The drag enter and drag move events are delivered before the drop, in the order a
            // real drag sends them.
            for (QEvent::Type type : { QEvent::DragEnter, QEvent::DragMove }) {
                QDragMoveEvent event(
                    cell(21), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier, type);
                QApplication::sendEvent(grid->viewport(), &event);
            }
            // Dropped on address 21 while 21 to 24 are selected. The new type reaches 24 as well,
            // which the next check confirms by its type no longer being 1.
            QDropEvent drop(cell(21), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &drop);
            QVERIFY(deviceAt(0, 24)->getType() != 1);
            shown = undo ? 24 : 21; // after the drop its cell stays selected
            total = undo ? 4 : 1;
        }
        QCOMPARE(undoStack->count(), 1);
        // Before the undo the panel is moved to another device, address 60 shown as "61", so the
        // undo itself has to bring back the panel for the edited devices.
        if (undo) {
            click(60, Qt::NoModifier);
            QCOMPARE(ui->txt_info_deviceId->text(), QStringLiteral("61"));
            QVERIFY(ui->cmb_info_daySensitvity->isHidden());
            undoStack->undo();
        }

        const Device* device = deviceAt(0, unsigned(shown));
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        // An empty string stands for a total of zero, matching countLabelAndLimits, where "0"
        // clears the label.
        QCOMPARE(ui->lbl_info_deviceTotal->text(), total > 0 ? QString::number(total) : QString());
        if (device->isEmpty()) {
            // Only empty addresses selected: no device rows, only the selection's read and
            // write buttons.
            QVERIFY(ui->txt_info_deviceId->isHidden());
            QVERIFY(ui->txt_info_deviceCode->isHidden());
            QVERIFY(ui->cmb_info_daySensitvity->isHidden());
            QVERIFY(!ui->btn_upload->isHidden());
            window->hide();
            return;
        }
        // The address field shows the zero-based address plus one, and the part field shows the
        // device's part code.
        QCOMPARE(ui->txt_info_deviceId->text(), QString::number(shown + 1));
        QCOMPARE(ui->txt_info_deviceCode->text(), device->getPart());
        QVERIFY(!ui->txt_info_deviceCode->isHidden());
        // The rows are the device's: a detector of type 1 offers its sensitivities (the device
        // at 60 does not).
        if (device->getType() == 1)
            QVERIFY(!ui->cmb_info_daySensitvity->isHidden());
        // The zone combo's index equals the stored zone, which places 21 to 24 set to 2.
        QCOMPARE(ui->cmb_info_deviceZone->currentIndex(), device->getZone());
        window->hide();
    }

    // A device that follows a sounder profile shows its own tone, volume and responses greyed
    // out; a relay has its responses whatever the profile says.
    void profileEnablesRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("ownRows");
        QTest::addColumn<bool>("responses");
        QTest::newRow("sounder following a profile") << 12 << 31 << true << false << false;
        QTest::newRow("sounder with its own settings") << 12 << 31 << false << true << true;
        QTest::newRow("relay following a profile") << 113 << 0 << true << false << true;
    }

    void profileEnablesRows()
    {
        QFETCH(int, type);
        QFETCH(int, sub);
        QFETCH(bool, enable);
        QFETCH(bool, ownRows);
        QFETCH(bool, responses);
        // Each case's device sits at address 1, with the profile setting under test.
        Device* device = place(0, 1, type, sub);
        device->setEnable(enable);
        // A device with the other setting first, so the enabled states must change.
        Device* other = place(0, 2, 12, 31);
        // The device at 2 has the opposite setting and is shown first, so a panel that left the
        // enabled states as they were would fail.
        other->setEnable(!enable);
        window->showDevInfoViews(0, 2, 12);
        window->showDevInfoViews(0, 1, type);
        // Only the sounder rows (type 12) have the tone, volume and profile rows; the relay case
        // checks the responses alone.
        if (type == 12) {
            QCOMPARE(ui->cmb_info_tone->isEnabled(), ownRows);
            QCOMPARE(ui->lbl_volume->isEnabled(), ownRows);
            QCOMPARE(ui->cmb_info_sounderProfile->isEnabled(), !ownRows);
            QCOMPARE(ui->cmb_info_sounderProfile_Enable->currentIndex(), enable ? 1 : 0);
        }
        // The alarm combo, the fault caption and the muster combo follow the responses column. The
        // muster combo is checked even though it stays hidden, as the last check confirms.
        for (QWidget* w : { static_cast<QWidget*>(ui->cmb_info_alarm),
                 static_cast<QWidget*>(ui->lbl_fault), static_cast<QWidget*>(ui->cmb_info_muster) })
            QCOMPARE(w->isEnabled(), responses);
        QVERIFY(ui->cmb_info_muster->isHidden());
    }

    // The sounder profile row of Argus output devices on the narrowest panel and on a wide one:
    // its two boxes side by side after the row caption, each entry of each box whole when it is
    // the current one, the pair inside the panel's viewport (clear of its scroll bar).
    void sounderProfileRowWhole_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("type");
        for (const QSize& size : { QSize(1280, 800), QSize(1920, 1080) }) {
            const QString at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(QStringLiteral("output module, ") + at)) << size << 10;
            QTest::newRow(qPrintable(QStringLiteral("sounder, ") + at)) << size << 12;
        }
    }

    void sounderProfileRowWhole()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, type);
        // The guard runs when the function returns, including an early return from a failed
        // QVERIFY, so the next test gets the window hidden at 1600 x 1000.
        auto restore = qScopeGuard([this] {
            window->hide();
            window->resize(1600, 1000);
        });
        window->resize(windowSize);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A multitone sounder first: the device after it must be laid out for its own rows,
        // without the tone row.
        place(0, 2, 12, 31);
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 2, 12);
        // The multitone sounder's layout is settled first, so what is measured afterwards is the
        // layout recomputed for the second device.
        TextRoom::settleLayout(window);
        Device* device = place(0, 1, type);
        device->setEnable(true); // follows its profile: the profile box enabled
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 1, type);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        QVERIFY(ui->cmb_info_sounderProfile->isVisible());
        TextRoom::settleLayout(window);
        // Scrolls the profile row into the viewport, since at 1280 x 800 it may lie below the
        // visible part of the panel.
        ui->scrollArea->ensureWidgetVisible(ui->cmb_info_sounderProfile);

        QComboBox* profile = ui->cmb_info_sounderProfile;
        QComboBox* enable = ui->cmb_info_sounderProfile_Enable;
        QWidget* viewport = ui->scrollArea->viewport();
        // Maps a widget's rectangle into viewport coordinates, so the caption, the boxes and the
        // viewport width share one origin whatever the scroll position.
        const auto onViewport = [viewport](const QWidget* w) {
            return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size());
        };
        // The panel laid out for this device, whatever rows the one before it showed.
        const auto placed = [&] {
            // Returns an empty string when the layout is right, and otherwise a description with
            // the measurements. That string is used both as the retried condition and as the
            // failure message.
            const QRect caption = onViewport(ui->lbl_sounderProfile);
            const QRect left = onViewport(profile);
            const QRect right = onViewport(enable);
            // QRect::right() is the last pixel column, so strict < means no overlap between the
            // three parts. For the right box it means its last column lies inside a viewport of
            // that width.
            if (caption.right() < left.left() && left.right() < right.left()
                && right.right() < viewport->width())
                return QString();
            return QStringLiteral("caption %1-%2, boxes %3-%4 and %5-%6 in %7 px")
                .arg(caption.left())
                .arg(caption.right())
                .arg(left.left())
                .arg(left.right())
                .arg(right.left())
                .arg(right.right())
                .arg(viewport->width());
        };
        // The layout can settle over several event-loop passes after the show and resize, so the
        // check is retried for up to 30 seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(placed().isEmpty(), qPrintable(placed()), 30000);
        const QRect right = onViewport(enable);
        // The pair ends where the other fields of the column end.
        QCOMPARE(right.right(), onViewport(ui->cmb_info_alarm).right());
        // Every entry of both boxes is made current in turn, and each must fit its box as TextRoom
        // measures it.
        for (QComboBox* box : { profile, enable }) {
            // The blocker keeps the window's slots from seeing these index changes, so cycling
            // through entries does not edit the device.
            const QSignalBlocker quiet(box);
            const int current = box->currentIndex();
            for (int entry = 0; entry < box->count(); ++entry) {
                box->setCurrentIndex(entry);
                const TextRoom::Fit fit = TextRoom::currentText(box);
                QVERIFY2(fit.fits(),
                    qPrintable(QStringLiteral("%1 \"%2\": %3 px in %4")
                                   .arg(box->objectName(), box->currentText())
                                   .arg(fit.needed)
                                   .arg(fit.room)));
            }
            // The entry shown before the loop is restored while the signals are still blocked.
            box->setCurrentIndex(current);
        }
        // This blocker stays in force to the end of the function, so the widest entry and the
        // reset to 0 also send no signals.
        const QSignalBlocker quiet(profile);
        profile->setCurrentIndex(profile->count() - 1); // the widest entry, "Profile 15"
        // The screenshot name carries the type and window size, so each data row writes its own
        // file.
        QVERIFY(window->grab().save(WiredWindow::screenshotPath(
            QStringLiteral("propertypanel_argus_sounderprofile_%1_%2x%3")
                .arg(type)
                .arg(windowSize.width())
                .arg(windowSize.height()))));
        profile->setCurrentIndex(0);
    }

    // A multitone sounder's panel on the narrowest window and a wide one: every field inside
    // the panel's viewport (clear of its scroll bar); the tone box as wide as its field column,
    // a tone name it cannot show whole shortened, with the whole name as the box's tool tip, and
    // its open list wide enough for every tone name whole.
    void multitoneSounderInsideViewport_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("hiddenFirst"); // another device shown while the window was hidden
        QTest::newRow("1280 x 800") << QSize(1280, 800) << false;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
        QTest::newRow("1280 x 800, after a device shown hidden") << QSize(1280, 800) << true;
    }

    void multitoneSounderInsideViewport()
    {
        QFETCH(QSize, windowSize);
        QFETCH(bool, hiddenFirst);
        // Same guard as in sounderProfileRowWhole: the window is hidden and resized back on every
        // return.
        auto restore = qScopeGuard([this] {
            window->hide();
            window->resize(1600, 1000);
        });
        window->resize(windowSize);
        // In this case an output module is shown while the window is hidden, so the sounder's
        // layout is the one recomputed after the window appears.
        if (hiddenFirst) {
            window->hide();
            place(0, 1, 10);
            window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 1, 10);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        place(0, 2, 12, 31);
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 2, 12);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        QComboBox* tone = ui->cmb_info_tone;
        QVERIFY(tone->isVisible());
        QVERIFY(tone->count() > 1);
        TextRoom::settleLayout(window);

        QWidget* viewport = ui->scrollArea->viewport();
        // Joins the names of widgets TextRoom finds beyond the viewport; an empty result means
        // every field is inside.
        const auto beyond = [&] {
            return TextRoom::beyondViewport(ui->scrollArea).join(QStringLiteral(", "));
        };
        const QSignalBlocker quiet(tone);
        // The current tone is remembered and restored at the end; all changes happen under the
        // blocker above.
        const int current = tone->currentIndex();
        // The longest tone name current: the screenshot shows it shortened.
        int longest = 0;
        // Starts from entry 0 as the longest and replaces it only when strictly wider, so with
        // equal widths the earlier entry wins.
        for (int entry = 1; entry < tone->count(); ++entry) {
            if (tone->fontMetrics().horizontalAdvance(tone->itemText(entry))
                > tone->fontMetrics().horizontalAdvance(tone->itemText(longest)))
                longest = entry;
        }
        // The widest tone name is made current before the screenshot, so the picture shows the
        // shortened form when the name does not fit.
        tone->setCurrentIndex(longest);
        ui->scrollArea->ensureWidgetVisible(tone);
        QVERIFY(window->grab().save(WiredWindow::screenshotPath(
            QStringLiteral("propertypanel_argus_multitone_%1x%2_%3dpi%4")
                .arg(windowSize.width())
                .arg(windowSize.height())
                .arg(window->logicalDpiY())
                .arg(hiddenFirst ? QStringLiteral("_after_hidden") : QString()))));
        // Checked after the screenshot, so a failing layout is still recorded as a picture.
        QTRY_VERIFY2_WITH_TIMEOUT(beyond().isEmpty(), qPrintable(beyond()), 30000);
        // The tone box ends where the other fields of the column end.
        const auto rightOf = [viewport](const QWidget* w) {
            // The viewport x of a widget's last pixel column, used to compare where the tone box
            // and the zone combo end.
            return w->mapTo(viewport, QPoint(w->width() - 1, 0)).x();
        };
        QCOMPARE(rightOf(tone), rightOf(ui->cmb_info_deviceZone));

        // Records whether at least one entry did not fit; this is checked for the 1280-wide window
        // only.
        bool shortened = false;
        for (int entry = 0; entry < tone->count(); ++entry) {
            tone->setCurrentIndex(entry);
            const TextRoom::Fit fit = TextRoom::currentText(tone);
            // A name that fits is expected to have no tool tip; a name that does not fit is
            // expected to carry its whole text as the tool tip.
            const QString expected = fit.fits() ? QString() : tone->currentText();
            shortened = shortened || !fit.fits();
            // Set with the box's signals blocked: in step once the box is drawn.
            QTRY_VERIFY2_WITH_TIMEOUT(tone->toolTip() == expected,
                qPrintable(QStringLiteral("\"%1\" (%2 px in %3): tool tip \"%4\"")
                               .arg(tone->currentText())
                               .arg(fit.needed)
                               .arg(fit.room)
                               .arg(tone->toolTip())),
                30000);
        }
        // At 1920 x 1080 every name may fit, so this requirement applies only to the narrowest
        // window.
        if (windowSize.width() == 1280)
            QVERIFY(shortened); // the longest Argus tone names do not fit the narrowest panel

        // The open list: every tone name whole.
        tone->showPopup();
        // The open list is retried until visible, because the popup can appear after showPopup
        // returns.
        QAbstractItemView* list = tone->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 30000);
        for (int entry = 0; entry < tone->count(); ++entry) {
            const QModelIndex index = list->model()->index(entry, 0);
            // Each entry's size hint is the width it needs whole, and it must fit within the
            // list's viewport.
            const int needed = list->sizeHintForIndex(index).width();
            QVERIFY2(needed <= list->viewport()->width(),
                qPrintable(QStringLiteral("\"%1\": %2 px in a list %3 px wide")
                               .arg(tone->itemText(entry))
                               .arg(needed)
                               .arg(list->viewport()->width())));
        }
        QVERIFY(list->window()->grab().save(WiredWindow::screenshotPath(
            QStringLiteral("propertypanel_argus_multitone_open_%1x%2_%3dpi%4")
                .arg(windowSize.width())
                .arg(windowSize.height())
                .arg(window->logicalDpiY())
                .arg(hiddenFirst ? QStringLiteral("_after_hidden") : QString()))));
        // The popup is closed and the remembered tone restored, still with the box's signals
        // blocked.
        tone->hidePopup();
        tone->setCurrentIndex(current);
    }

    void countLabelAndLimits()
    {
        // The label shows the count as given, except "0", which blanks the text while the label
        // itself stays visible.
        window->showTotalNoSelectedDevices(QStringLiteral("12"));
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QStringLiteral("12"));
        window->showTotalNoSelectedDevices(QStringLiteral("0"));
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QString());
        QVERIFY(!ui->lbl_info_deviceTotal->isHidden());

        // Outside the tables nothing is shown and the shown device stays.
        place(0, 3, 1);
        // The reference device at loop 0 address 3 is shown first; every out-of-range call below
        // must leave it as the shown device.
        window->showDevInfoViews(0, 3, 1);
        // Loop 4, loop -1 and address 240 each lie one step outside the four loops of 240
        // addresses, so none may replace the shown device.
        for (auto [loop, address] : { std::pair(4, 0), std::pair(-1, 0), std::pair(0, 240) }) {
            window->showDevInfoViews(loop, address, 1);
            QCOMPARE(shownDeviceLoop, 0);
            QCOMPARE(shownDeviceAddress, 3);
        }
        // No check follows: each call passes by returning without failing, given the zone one past
        // the last of 36, the group one past the last of 64, and -1.
        window->showZoneInfoViews(36);
        window->showGroupInfoViews(64);
        window->showFilteredGroupDevices(-1);
        window->showGroupInfoViews(-1);

        // The icon label mode follows the combo's index. It is set back to 0 so later tests see
        // the default labels.
        window->on_cmb_iconLabel_currentIndexChanged(2);
        QCOMPARE(iconLabelMode, 2);
        window->on_cmb_iconLabel_currentIndexChanged(0);
    }

    void identifiers_data()
    {
        // prop is the identifier, index the combo entry, check the box state; these are the
        // arguments infoPropertySetter receives.
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("expected"); // -1: nothing changes
        QTest::addColumn<QString>("widget"); // empty: editedPropertyWidget not set

        // Zone combo entry 7 sets zone 7 and records the zone combo as the edited widget.
        QTest::newRow("0 zone") << 0 << 7 << false << 7 << "cmb_info_deviceZone";
        // Each of the six group identifiers applies the group set passed in; its two bits give a
        // count of 2, and no widget is recorded.
        for (int prop = 1; prop <= 6; ++prop)
            QTest::addRow("%d groups", prop) << prop << 0 << false << 2 << "";
        // Identifiers 7, 17, 18 and 57 with the box ticked are expected to change none of 0..56
        // and to leave the name alone.
        QTest::newRow("7") << 7 << 1 << true << -1 << "";
        // The name ignores the index and comes from the field's stored text, so -2 means "read the
        // name back".
        QTest::newRow("8 name") << 8 << 0 << false << -2 << "txt_info_deviceName";
        // For these combos the stored value equals the entry index, so entry 2 stores 2.
        const std::pair<int, const char*> values[] = { { 9, "cmb_info_daySensitvity" },
            { 10, "cmb_info_nightSensitvity" }, { 11, "cmb_info_operatingMode" },
            { 13, "cmb_info_sounderBase" }, { 14, "cmb_info_volume" }, { 19, "cmb_info_evac" },
            { 20, "cmb_info_alert" }, { 21, "cmb_info_classChange" }, { 22, "cmb_info_fault" },
            { 23, "cmb_info_alarm" }, { 24, "cmb_info_delays" }, { 25, "cmb_info_muster" },
            { 26, "cmb_info_stageResponse" }, { 27, "cmb_info_groupResponse" },
            { 28, "cmb_info_zonalResponse" }, { 46, "cmb_info_sounderProfile" } };
        for (const auto& value : values)
            QTest::addRow("%d value", value.first)
                << value.first << 2 << false << 2 << value.second;
        // The base combo follows the same rule: entry 2 sets base 2.
        QTest::newRow("12 base") << 12 << 2 << false << 2 << "cmb_info_detectorBase";
        QTest::newRow("15 beacon") << 15 << 1 << false << 1 << "cmb_info_beacon";
        // The tone entry is the tone minus one, as on the Argus tone list: entry 4 sets tone 5.
        QTest::newRow("16 tone") << 16 << 4 << false << 5 << "cmb_info_tone";
        QTest::newRow("17") << 17 << 1 << true << -1 << "";
        QTest::newRow("18") << 18 << 1 << true << -1 << "";
        // For the boxes the index is 0 and the ticked state alone sets the value to 1.
        const std::pair<int, const char*> boxes[] = { { 29, "chb_info_commonFire" },
            { 30, "chb_info_zonalFire" }, { 31, "chb_info_groupFire" },
            { 32, "chb_info_silenceable" }, { 33, "chb_info_musterTone" },
            { 34, "chb_info_latching" }, { 35, "chb_info_scFire" }, { 36, "chb_info_intrinsSafe" },
            { 37, "chb_info_silentMode" }, { 38, "chb_info_priorityMode" },
            { 39, "chb_info_detectorRemoval" }, { 40, "chb_info_sounderDelay" },
            { 41, "chb_info_noNc" }, { 42, "chb_info_FARE_alarm" }, { 43, "chb_info_FARE_fault" },
            { 44, "chb_info_isolator" }, { 45, "chb_info_dependency" },
            { 48, "chb_info_out2_fire" }, { 49, "chb_info_out3_fire" },
            { 50, "chb_info_out2_zonalFire" }, { 51, "chb_info_out3_zonalFire" },
            { 52, "chb_info_out2_groupFire" }, { 53, "chb_info_out3_groupFire" },
            { 54, "chb_info_out2_evac" }, { 55, "chb_info_out3_evac" },
            { 56, "chb_info_monitor_inputs" } };
        for (const auto& box : boxes)
            QTest::addRow("%d option", box.first) << box.first << 0 << true << 1 << box.second;
        // Entry 0 of the profile enable combo turns following the profile off, storing 0.
        QTest::newRow("47 profile off")
            << 47 << 0 << false << 0 << "cmb_info_sounderProfile_Enable";
        QTest::newRow("57") << 57 << 1 << true << -1 << "";
    }

    void identifiers()
    {
        QFETCH(int, prop);
        QFETCH(int, index);
        QFETCH(bool, check);
        QFETCH(int, expected);
        QFETCH(QString, widget);

        // An input and output module takes both kinds of group.
        Device* device = place(2, 9, 38);
        // A detached copy of the device's values, used to prove an edit changed nothing.
        Device before(-1, -1);
        before.copyValues(*device);
        // The name identifier takes its text from the field, so the field is filled before the
        // call.
        ui->txt_info_deviceName->setStoredText(QStringLiteral("Stair 2"));
        // Reset so that an identifier recording no widget leaves it null, as the expected-empty
        // rows require.
        editedPropertyWidget = nullptr;
        // Groups 5 and 61 (bits 4 and 60), two groups whichever of the six group identifiers
        // applies them.
        QBitArray groups(64);
        groups.setBit(4);
        groups.setBit(60);

        // Arguments are loop 2, address 9, the combo index, the box state, the identifier and the
        // group set, naming the device placed above.
        window->infoPropertySetter(2, 9, index, check, prop, groups);

        if (expected == -1) {
            Device after(-1, -1);
            after.copyValues(*device);
            // Every identifier readProperty knows is compared, so a stray change to any of them
            // fails the no-change rows.
            for (int p = 0; p <= 56; ++p)
                QCOMPARE(readProperty(after, p), readProperty(before, p));
            QCOMPARE(device->getName(), before.getName());
        } else if (expected == -2) {
            QCOMPARE(device->getName(), QStringLiteral("Stair 2"));
        } else {
            QCOMPARE(readProperty(*device, prop), expected);
        }
        // An empty widget column means the setter must leave editedPropertyWidget null.
        if (widget.isEmpty())
            QCOMPARE(editedPropertyWidget, static_cast<QWidget*>(nullptr));
        else
            QCOMPARE(editedPropertyWidget->objectName(), widget);
    }

    // Three grid cells and a day sensitivity: one command of three devices, undone and redone.
    void gridCellsOneCommand()
    {
        // Each of the three detectors starts at day 1, so the undo check has a known value.
        for (int address : { 11, 12, 13 })
            place(0, address, 1)->setDay(1);
        // The panel shows address 11, while the edit targets the whole selection made next.
        window->showDevInfoViews(0, 11, 1);
        selectGrid({ 11, 12, 13 });
        // Entry 3 sets day 3 on all three devices as a single undo step with three devices.
        choose(ui->cmb_info_daySensitvity, 3);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(lastCommand()->deviceCount(), 3);
        for (int address : { 11, 12, 13 })
            QCOMPARE(deviceAt(0, unsigned(address))->getDay(), 3);
        // Undo returns all three to 1, and redo brings back 3.
        undoStack->undo();
        for (int address : { 11, 12, 13 })
            QCOMPARE(deviceAt(0, unsigned(address))->getDay(), 1);
        undoStack->redo();
        QCOMPARE(deviceAt(0, 12)->getDay(), 3);
        // The redone edit leaves the configuration marked as changed.
        QVERIFY(window->hasUnsavedChanges());
    }

    // A loop-list row selected over its columns is one device; a row named twice by the
    // selection is taken once, and undo restores it.
    void listRowsCountOnce()
    {
        place(0, 2, 1)->setLatching(false);
        place(0, 3, 1)->setDepend(false);
        // Address 2 also starts without dependency, so the later dependency click has to change
        // both 2 and 3.
        deviceAt(0, 2)->setDepend(false);
        window->showDevInfoViews(0, 2, 1);
        QItemSelectionModel* selection = ui->lst_loop1->selectionModel();
        QAbstractItemModel* model = ui->lst_loop1->model();
        const int columns = model->columnCount();
        QVERIFY(columns >= 2);
        // Every column of row 2 is selected; these several cells still have to count as one
        // device.
        selection->select(QItemSelection(model->index(2, 0), model->index(2, columns - 1)),
            QItemSelectionModel::Select);
        sharedSelectionModel = selection;
        ui->chb_info_latching->setChecked(true);
        // setChecked emits no released signal, so released is emitted by name after the state is
        // set, as a mouse release follows the toggle.
        QMetaObject::invokeMethod(ui->chb_info_latching, "released");
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(lastCommand()->deviceCount(), 1);
        QVERIFY(deviceAt(0, 2)->getLatching());

        // Row 2 twice, with row 3 between the two ranges.
        QItemSelection twice;
        // Row 2 appears in two ranges, with row 3 between them; the command must still count two
        // devices, not three.
        twice.select(model->index(2, 0), model->index(2, 0));
        twice.select(model->index(3, 0), model->index(3, 0));
        twice.select(model->index(2, 1), model->index(2, 1));
        selection->select(twice, QItemSelectionModel::ClearAndSelect);
        // The click turns dependency on for both devices as one command.
        ui->chb_info_dependency->click();
        QCOMPARE(undoStack->count(), 2);
        QCOMPARE(lastCommand()->deviceCount(), 2);
        QVERIFY(deviceAt(0, 2)->getDepend());
        // Undo reverts only the dependency command; latching, from the first command, stays set.
        undoStack->undo();
        QVERIFY(!deviceAt(0, 2)->getDepend());
        QVERIFY(!deviceAt(0, 3)->getDepend());
        QVERIFY(deviceAt(0, 2)->getLatching());
        undoStack->redo();
        QVERIFY(deviceAt(0, 2)->getDepend());
        QVERIFY(deviceAt(0, 3)->getDepend());
    }

    // In the group device lists a hidden row is not taken.
    void hiddenListRowsSkipped()
    {
        // Row = loop * 240 + address, so loop index 1 addresses 4 and 5 are rows 244 and 245.
        giveRows(ui->lst_groupInputAllDevices, inputRows);
        place(1, 4, 8);
        place(1, 5, 8);
        QTableView* list = ui->lst_groupInputAllDevices;
        list->setRowHidden(240 + 4, false);
        list->setRowHidden(240 + 5, true);
        QItemSelectionModel* selection = list->selectionModel();
        // The hidden row 245 is inside the selected range, yet its device must not be edited.
        selection->select(
            QItemSelection(list->model()->index(244, 0), list->model()->index(245, 0)),
            QItemSelectionModel::ClearAndSelect);
        sharedSelectionModel = selection;
        window->showDevInfoViews(1, 4, 8);
        ui->chb_info_isolator->setChecked(true);
        // One command for one device: address 4 gets the isolator, and address 5 keeps it off.
        QMetaObject::invokeMethod(ui->chb_info_isolator, "released");
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(lastCommand()->deviceCount(), 1);
        QVERIFY(deviceAt(1, 4)->getIsolator());
        QVERIFY(!deviceAt(1, 5)->getIsolator());
        // The model stays in the inputRows member for later tests, so the row is unhidden again.
        list->setRowHidden(245, false);
    }

    // Re-choosing the applied entry makes no command; another entry makes one; after the panel
    // refills the combo, choosing the shown entry changes nothing and makes none.
    void pendingSequence()
    {
        // Night 0 first, so entry 2 is a real change.
        place(0, 7, 1)->setNight(0);
        selectGrid({ 7 });
        window->showDevInfoViews(0, 7, 1);
        // Entry 2 makes the first command.
        choose(ui->cmb_info_nightSensitvity, 2);
        QCOMPARE(undoStack->count(), 1);
        // Emitting activated again for the entry already applied must add nothing.
        QMetaObject::invokeMethod(ui->cmb_info_nightSensitvity, "activated", Q_ARG(int, 2));
        QCOMPARE(undoStack->count(), 1);
        // Entry 1 differs from the applied 2, giving a second command and night 1.
        choose(ui->cmb_info_nightSensitvity, 1);
        QCOMPARE(undoStack->count(), 2);
        QCOMPARE(deviceAt(0, 7)->getNight(), 1);
        // The panel refills the combo from the device, so the shown entry 1 is the applied one and
        // choosing it adds nothing.
        window->showDevInfoViews(0, 7, 1);
        choose(ui->cmb_info_nightSensitvity, 1);
        QCOMPARE(undoStack->count(), 2);
        // Nothing changed on a device: no command, and the copies are freed.
        ui->chb_info_scFire->click();
        // The two clicks tick and untick the box, each one a command, so the stack holds four.
        ui->chb_info_scFire->click();
        QCOMPARE(undoStack->count(), 4);
        // The live Device count before the call; it must be the same afterwards.
        const int devices = Device::instanceCount();
        // Value false for identifier 35 matches the device after the two clicks, so the call is
        // expected to add no command.
        window->infoMultiplePropertySetter(0, false, 35, QBitArray());
        QCOMPARE(undoStack->count(), 4);
        QCOMPARE(Device::instanceCount(), devices);
    }

    void toneAndVolumeEntries()
    {
        // Argus multitone sounder with volume 2 and tone 5 before the edits.
        Device* sounder = place(0, 8, 12, 31);
        sounder->setVolume(2);
        sounder->setTone(5);
        selectGrid({ 8 });
        window->showDevInfoViews(0, 8, 12);
        // Entry 0 stores tone 1, and entry 30 stores tone 31, the tone + 1 rule of the Argus list.
        choose(ui->cmb_info_tone, 0);
        QCOMPARE(deviceAt(0, 8)->getTone(), 1);
        choose(ui->cmb_info_tone, 30);
        QCOMPARE(deviceAt(0, 8)->getTone(), 31);
        // Entry 0 stores volume 0 on Argus; the three edits make three commands.
        choose(ui->cmb_info_volume, 0);
        QCOMPARE(deviceAt(0, 8)->getVolume(), 0);
        QCOMPARE(undoStack->count(), 3);

        // On Apollo the first volume entry stores 1, so the same entry index gives a different
        // value than on Argus.
        useSystem(System_Apollo);
        place(0, 9, 48)->setVolume(4);
        selectGrid({ 9 });
        window->showDevInfoViews(0, 9, 48);
        choose(ui->cmb_info_volume, 0);
        QCOMPARE(deviceAt(0, 9)->getVolume(), 1);
    }

    // The detector base: a sounder base sets volume 3 and tone 1 and marks the picture; no base
    // brings back the catalogue picture; the multitone base shows the tone rows.
    void detectorBase()
    {
        // Shown: the panel follows the grid on screen, as the engineer sees it.
        window->show();
        // Made active so the panel follows the grid as it does on screen.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        Device* device = deviceAt(0, 20);
        // The address is loaded with the defaults of the catalogue row found for 101.
        device->loadDefaults(findCatalogueRow(101));
        // Volume 0 and tone 7 differ from what a sounder base sets, so the change to 3 and 1 shows
        // in the checks.
        device->setVolume(0);
        device->setTone(7);
        const QImage plain = device->getPixmap();
        QVERIFY(!plain.isNull());
        selectGrid({ 20 });
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 20, device->getType());

        // Entry 1 is the sounder base. The count label keeps the highlight's "1".
        choose(ui->cmb_info_detectorBase, 1);
        // The rows follow the new base; the count of the highlight stays.
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QStringLiteral("1"));
        QCOMPARE(device->getBase(), 1);
        QCOMPARE(device->getVolume(), 3);
        QCOMPARE(device->getTone(), 1);
        // The marked picture is 9 px wider and 7 px taller than the plain one and equals
        // markWithBase applied to it.
        QCOMPARE(device->getPixmap().size(), QSize(plain.width() + 9, plain.height() + 7));
        QCOMPARE(device->getPixmap(), markWithBase(plain));
        QVERIFY(ui->cmb_info_tone->isHidden());
        QVERIFY(!ui->btn_deviceOutputGroup->isHidden());

        // Without a base the picture is rebuilt from the device and scaled to 32 px high, and the
        // output group button is hidden again.
        choose(ui->cmb_info_detectorBase, 0);
        QCOMPARE(device->getBase(), 0);
        QCOMPARE(device->getPixmap(),
            makeDevicePixmap(*device).scaledToHeight(32, Qt::SmoothTransformation));
        QVERIFY(ui->btn_deviceOutputGroup->isHidden());

        // Back on the sounder base, the marked picture is kept for comparison.
        choose(ui->cmb_info_detectorBase, 1);
        const QImage marked = device->getPixmap();
        // Tone 9 is set directly, without a command, so the next step shows whether the multitone
        // base resets it.
        device->setTone(9);
        choose(ui->cmb_info_detectorBase, 2);
        QCOMPARE(device->getBase(), 2);
        QCOMPARE(device->getTone(), 9);
        QCOMPARE(device->getPixmap(), marked);
        QVERIFY(!ui->cmb_info_tone->isHidden());
        // Four commands: bases 1, 0, 1 and 2. Undo returns to 1 and redo to 2.
        QCOMPARE(undoStack->count(), 4);
        undoStack->undo();
        QCOMPARE(device->getBase(), 1);
        undoStack->redo();
        QCOMPARE(device->getBase(), 2);
        window->hide();
    }

    void commonFireBoxes()
    {
        // Address 30 holds an Argus output module (type 10).
        place(0, 30, 10);
        selectGrid({ 30 });
        window->showDevInfoViews(0, 30, 10);
        // setChecked does not emit clicked, so these two ticks make no command.
        ui->chb_info_zonalFire->setChecked(true);
        ui->chb_info_groupFire->setChecked(true);
        // Ticking common fire stores it and clears the zonal and group boxes.
        ui->chb_info_commonFire->click();
        QVERIFY(deviceAt(0, 30)->getCommonFire());
        QVERIFY(!ui->chb_info_zonalFire->isChecked());
        QVERIFY(!ui->chb_info_groupFire->isChecked());
        // Zonal fire unticks common fire, and the device follows: zonal set, common cleared.
        ui->chb_info_zonalFire->click();
        QVERIFY(ui->chb_info_zonalFire->isChecked());
        QVERIFY(!ui->chb_info_commonFire->isChecked());
        QVERIFY(deviceAt(0, 30)->getZonalFire());
        QVERIFY(!deviceAt(0, 30)->getCommonFire());
        // The second click unticks common fire; the zonal and group boxes remain unticked.
        ui->chb_info_commonFire->click();
        ui->chb_info_commonFire->click(); // unticking leaves the other two unticked as well
        QVERIFY(!ui->chb_info_zonalFire->isChecked());
        QVERIFY(!ui->chb_info_groupFire->isChecked());
        ui->chb_info_groupFire->click();
        QVERIFY(!ui->chb_info_commonFire->isChecked());
        // All five clicks are separate commands, while the two setChecked calls add none.
        QCOMPARE(undoStack->count(), 5);
    }

    // A name typed and ended by Return is applied once; the focus change that follows applies
    // nothing more.
    void nameEndedByReturn()
    {
        // A detector at loop 0 address 40 on the panel, in an active window.
        showDetectorOnPanel();
        QLineEdit* field = ui->txt_info_deviceName;
        field->setFocus();
        // Retried because focus can arrive after setFocus returns.
        QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), 10000);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Plant room"));
        // Return ends the edit, which is retried until it has become one command.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, 10000);
        QCOMPARE(deviceAt(0, 40)->getName(), QStringLiteral("Plant room"));
        // The focus moves away and editingFinished is emitted again, as a focus change would after
        // Return; no second command may follow.
        field->setFocus();
        ui->cmb_info_deviceZone->setFocus();
        emit field->editingFinished();
        QCOMPARE(undoStack->count(), 1);
        // The single undo brings back the default name.
        undoStack->undo();
        QCOMPARE(deviceAt(0, 40)->getName(), QStringLiteral("LOOP 1 DEVICE 41"));
        window->hide();
    }

    // A name longer than the box is shown from its start, as the lists show it; while the
    // engineer types in the box, a refresh of the panel leaves the cursor where it is.
    void longNameReadsFromItsStart()
    {
        // The name is set on the device directly, not through the field.
        showDetectorOnPanel();
        const QString name = QStringLiteral("MAIN STAIRWELL WEST WING LEVEL 3 LANDING");
        deviceAt(0, 40)->setName(name);
        QLineEdit* field = ui->txt_info_deviceName;
        // The focus is elsewhere, so the refresh treats the field as not being edited.
        ui->lst_loop1->setFocus(); // the device chosen in the grid
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 40, 1);
        QCOMPARE(field->text(), name);
        // The name is wider than the field, so a cursor at 0 means the start is what shows.
        QVERIFY(field->fontMetrics().horizontalAdvance(name) > field->width());
        QCOMPARE(field->cursorPosition(), 0);

        field->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), 10000);
        // Moves the cursor to the end without selecting, as typing there would leave it.
        field->end(false);
        window->UI_updateViews(0, QStringLiteral("1"), nullptr, 0, 40, 1);
        QCOMPARE(field->cursorPosition(), name.size());
        window->hide();
    }

    // The zone combo moves the device between zones as one zone command; undo moves it back.
    void deviceZoneCombo()
    {
        // Zone index 2 before the move.
        Device* device = place(0, 60, 1);
        device->setZone(2);
        selectGrid({ 60 });
        window->showDevInfoViews(0, 60, 1);
        // getDevProp reads how many devices each zone counts; the move must shift one from zone 2
        // to zone 6.
        const int inTwo = zoneAt(2)->getDevProp();
        const int inSix = zoneAt(6)->getDevProp();
        choose(ui->cmb_info_deviceZone, 6);
        QCOMPARE(undoStack->count(), 1);
        // The zone command records the zone combo as the widget it came from.
        QCOMPARE(lastCommand()->recordedPropertyWidget(), ui->cmb_info_deviceZone);
        QCOMPARE(device->getZone(), 6);
        QCOMPARE(zoneAt(2)->getDevProp(), inTwo - 1);
        QCOMPARE(zoneAt(6)->getDevProp(), inSix + 1);
        // The loop list's selection model must still belong to the list's current model after the
        // refresh.
        QCOMPARE(ui->lst_loop1->selectionModel()->model(), ui->lst_loop1->model());
        // Emitting activated again for zone 6 must add nothing.
        QMetaObject::invokeMethod(ui->cmb_info_deviceZone, "activated", Q_ARG(int, 6));
        QCOMPARE(undoStack->count(), 1);
        undoStack->undo();
        QCOMPARE(device->getZone(), 2);
        QCOMPARE(zoneAt(2)->getDevProp(), inTwo);
        QCOMPARE(zoneAt(6)->getDevProp(), inSix);
    }

    // A group button opens its pop-up for the device on display, and nothing while no device
    // is; the pop-up closed elsewhere unticks the button, closed over it leaves it to the click.
    void groupButtons()
    {
        // The button's geometry and the cursor are used below, so the window has to be exposed.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        place(0, 70, 38);
        window->showDevInfoViews(0, 70, 38);
        QPushButton* button = ui->btn_deviceInputGroup;
        const int shownLoop = shownDeviceLoop;
        // Loop -1 marks that no device is on display: the click must not open the pop-up and must
        // leave the button's checked state alone.
        shownDeviceLoop = -1;
        button->setChecked(true);
        window->on_btn_deviceInputGroup_clicked(true);
        QVERIFY(!inputGroupsPopup->isVisible());
        QVERIFY(button->isChecked());
        shownDeviceLoop = shownLoop;
        // With the loop back, the same click opens the pop-up, which is retried because it may
        // appear later.
        window->on_btn_deviceInputGroup_clicked(true);
        QTRY_VERIFY_WITH_TIMEOUT(inputGroupsPopup->isVisible(), 10000);
        inputGroupsPopup->hide();

        // With the cursor over the button, closing the pop-up leaves the button ticked, because
        // the click that follows will toggle it.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        window->close_popup_inputGroup();
        QVERIFY(button->isChecked());
        // With the cursor 200 px below the button, closing unticks it.
        QCursor::setPos(button->mapToGlobal(button->rect().center()) + QPoint(0, 200));
        window->close_popup_inputGroup();
        QVERIFY(!button->isChecked());
        // A click with checked false leaves the button unticked.
        window->on_btn_deviceInputGroup_clicked(false);
        QVERIFY(!button->isChecked());
        window->hide();
    }

    void groupPopupSlots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("groupState");
        QTest::addColumn<bool>("buttonOrigin");
        QTest::addColumn<bool>("input");
        // Slots 0 and 1 are the button handlers (buttonOrigin). Even group states mean input
        // groups and odd ones output, so slots 0, 2 and 4 edit input groups.
        for (int slot = 0; slot < 6; ++slot) {
            const int states[] = { 0, 1, 0, 1, 2, 3 };
            QTest::addRow("slot %d", slot)
                << slot << states[slot] << (slot < 2) << (states[slot] % 2 == 0);
        }
    }

    void groupPopupSlots()
    {
        QFETCH(int, slot);
        QFETCH(int, groupState);
        QFETCH(bool, buttonOrigin);
        QFETCH(bool, input);
        place(0, 50, 38);
        selectGrid({ 50 });
        window->showDevInfoViews(0, 50, 38);
        // Groups 3 and 10 enabled from the pop-up's menu: the set proposed, and the groups
        // chosen.
        QBitArray groups(64);
        // Bits 2 and 9, that is groups 3 and 10; the button's text must read "2".
        groups.setBit(2);
        groups.setBit(9);
        // Each slot is called with the same arguments, so only the state and origin the command
        // records differ.
        switch (slot) {
        case 0:
            window->showGroupInputInfo(groups, 2, groups);
            break;
        case 1:
            window->showGroupOutputInfo(groups, 2, groups);
            break;
        case 2:
            window->showGroupInputClickedInfo(groups, 2, groups);
            break;
        case 3:
            window->showGroupOutputClickedInfo(groups, 2, groups);
            break;
        case 4:
            window->showGroupInputBothClickedInfo(groups, 2, groups);
            break;
        default:
            window->showGroupOutputBothClickedInfo(groups, 2, groups);
        }
        // Every slot makes one command_changeDevicesGroups for the one selected device.
        QCOMPARE(undoStack->count(), 1);
        const auto* edit = dynamic_cast<const command_changeDevicesGroups*>(lastCommand());
        QVERIFY(edit);
        QCOMPARE(edit->getGroupState(), groupState);
        QCOMPARE(edit->isButtonOrigin(), buttonOrigin);
        QCOMPARE(edit->deviceCount(), 1);
        const Device* device = deviceAt(0, 50);
        QCOMPARE(input ? device->getInputGroups() : device->getOutputGroups(), groups);
        QCOMPARE((input ? ui->btn_deviceInputGroup : ui->btn_deviceOutputGroup)->text(),
            QStringLiteral("2"));
        // Group index 9 counts the device once after the edit, none after the undo and one again
        // after the redo.
        QCOMPARE(groupAt(9)->getGroupDevPop(), 1);
        undoStack->undo();
        QCOMPARE(device->countGroups(), 0);
        QCOMPARE(groupAt(9)->getGroupDevPop(), 0);
        undoStack->redo();
        QCOMPARE(input ? device->getInputGroups() : device->getOutputGroups(), groups);
        QCOMPARE(groupAt(9)->getGroupDevPop(), 1);
    }

    void zonePanel_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("safeRow");
        // The intrinsically safe row is shown on Apollo only.
        QTest::newRow("Argus") << int(System_Argus) << false;
        QTest::newRow("Apollo") << int(System_Apollo) << true;
    }

    // The zone and group the panels edit are the rows last clicked in their lists; zone 0 and
    // group 0 before any click.
    void zonePanel()
    {
        QFETCH(int, system);
        QFETCH(bool, safeRow);
        useSystem(System_t(system));
        // Zone 0 is filled with values that differ from the combos' first entries.
        zoneAt(0)->setIs(true);
        zoneAt(0)->setDependency(1);
        zoneAt(0)->setToneProf(3);
        // Zone index 0 shows as "1".
        window->showZoneInfoViews(0);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_zoneInfo);
        QCOMPARE(ui->txt_info_zoneNo->text(), QStringLiteral("1"));
        QCOMPARE(ui->txt_info_zoneName->text(), zoneAt(0)->getName());
        QCOMPARE(ui->cmb_info_zoneDependency->currentIndex(), 1);
        QCOMPARE(ui->cmb_info_zonToneProfile->currentIndex(), 3);
        QCOMPARE(!ui->chb_info_zoneIS->isHidden(), safeRow);
        QCOMPARE(!ui->lbl_zone_IS->isHidden(), safeRow);
        if (safeRow)
            QVERIFY(ui->chb_info_zoneIS->isChecked());
        QVERIFY(ui->chb_info_zoneOutputsDelayed->isHidden());
        QVERIFY(ui->lbl_DelayCallpoints->isHidden());
        // The device rows are all hidden while the zone page is up.
        QCOMPARE(shownRows(), QStringList());

        // Edits: the dependency once, then unchanged; a name applied once; intrinsically safe.
        choose(ui->cmb_info_zoneDependency, 0);
        // The dependency change makes one command; activating entry 0 again adds none.
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(zoneAt(0)->getDependency(), 0);
        QMetaObject::invokeMethod(ui->cmb_info_zoneDependency, "activated", Q_ARG(int, 0));
        QCOMPARE(undoStack->count(), 1);
        // The edit is applied once, at the first editingFinished; the second adds nothing, leaving
        // two commands.
        window->on_txt_info_zoneName_textEdited(QStringLiteral("East wing"));
        window->on_txt_info_zoneName_editingFinished();
        window->on_txt_info_zoneName_editingFinished();
        QCOMPARE(zoneAt(0)->getName(), QStringLiteral("East wing"));
        QCOMPARE(undoStack->count(), 2);
        // The box click clears the intrinsically safe flag as the third command.
        ui->chb_info_zoneIS->click();
        QVERIFY(!zoneAt(0)->getIs());
        QCOMPARE(undoStack->count(), 3);
        // Undoing all three brings back dependency 1, the flag, and the zone's default name.
        while (undoStack->canUndo())
            undoStack->undo();
        QCOMPARE(zoneAt(0)->getDependency(), 1);
        QVERIFY(zoneAt(0)->getIs());
        QCOMPARE(zoneAt(0)->getName(), Zones::defaultName(0));
    }

    // An 18-zone panel lists zones 19 to 36 only while devices are in them, painted as
    // warnings: a delete in the grid, its undo and its redo each check again.
    void zoneWarningsFollowEveryStep()
    {
        // Zone index 19 lies past the first 18 zones.
        Device* device = place(0, 5, 1);
        device->setZone(19); // zone 20
        // An 18-zone panel. The emit below stands in for the panel reporting its zone count.
        thePanel()->setType(18);
        thePanel()->emitUpdatePanelZoneWidgets(true); // as a read of the panel's zone count
        QCOMPARE(ui->lst_zoneMap->itemDelegate(), disabledZonesDelegate);
        // Zone row 19 stays listed because the device is in it; row 20 is empty and hidden.
        QVERIFY(!ui->lst_zoneMap->isRowHidden(19));
        QVERIFY(ui->lst_zoneMap->isRowHidden(20));
        // Created after the set-up, so only signals from the delete, undo and redo are counted.
        QSignalSpy warnings(window, &MainSpace::signal_changeZoneWarnings);

        selectGrid({ 5 });
        QTest::keyClick(ui->tbl_loop1, Qt::Key_Delete);
        QCOMPARE(undoStack->count(), 1);
        QVERIFY(ui->lst_zoneMap->isRowHidden(19));
        QVERIFY(!warnings.isEmpty());
        // Deleting the only device of zone 20 hides its row and reports no warning.
        QCOMPARE(warnings.last().at(0).toBool(), false);

        // The undo returns the device, its row and a true warning; the redo removes them again and
        // reports false.
        for (const bool undo : { true, false }) {
            warnings.clear();
            if (undo)
                undoStack->undo();
            else
                undoStack->redo();
            QCOMPARE(zoneAt(19)->getDevProp(), undo ? 1 : 0);
            QCOMPARE(ui->lst_zoneMap->isRowHidden(19), !undo);
            QCOMPARE(ui->lst_zoneMap->itemDelegate(), disabledZonesDelegate);
            QVERIFY(!warnings.isEmpty());
            QCOMPARE(warnings.last().at(0).toBool(), undo);
        }
        // Back to 36 zones with an empty stack, rechecked so zone row 19 is listed again for the
        // tests after this one.
        thePanel()->setType(36);
        undoStack->clear();
        window->recheckZoneWarnings();
        QVERIFY(!ui->lst_zoneMap->isRowHidden(19));
    }

    // Ctrl+Z pressed while a device's name is typed: the first press ends the edit, which commits
    // the name; every later press undoes one step, wherever the focus went.
    void undoKeysInTheNameField()
    {
        showDetectorOnPanel();
        QLineEdit* field = ui->txt_info_deviceName;
        // Focuses the field, selects its text and types over it, as the engineer would.
        const auto type = [field](const QString& text) {
            field->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), 10000);
            field->selectAll();
            QTest::keyClicks(field, text);
        };
        type(QStringLiteral("LOBBY")); // the step before
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, 10000);
        type(QStringLiteral("STAIRS"));

        // Press 0 ends the edit and commits "STAIRS", which is index 2. Each later press undoes
        // one step: "LOBBY" at 1, then the default name at 0.
        const QString names[] = { "STAIRS", "LOBBY", "LOOP 1 DEVICE 41" };
        const int indexes[] = { 2, 1, 0 };
        for (int press = 0; press < 3; ++press) {
            QWidget* focused = QApplication::focusWidget();
            // The key goes to whichever widget has focus after each press, or to the window when
            // none has.
            QTest::keySequence(focused ? focused : window, QKeySequence(QKeySequence::Undo));
            QCOMPARE(deviceAt(0, 40)->getName(), names[press]);
            QCOMPARE(undoStack->index(), indexes[press]);
        }
        // Undo moves the index without removing commands, so both name commands remain.
        QCOMPARE(undoStack->count(), 2);
        window->hide();
    }

    void zoneWarnings()
    {
        // 36 rows in the zone map list, one per zone.
        giveRows(ui->lst_zoneMap, zoneMapRows, 36);
        // A device in zone 20 keeps that zone's row listed while warnings are on.
        place(2, 1, 1)->setZone(19); // zone 20 populated
        QSignalSpy warnings(window, &MainSpace::signal_changeZoneWarnings);
        place(0, 4, 1)->setZone(2);
        window->showDevInfoViews(0, 4, 1);
        // Turning warnings on emits one signal carrying true.
        window->showZoneWarningsInViews(true);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(warnings.at(0).at(0).toBool(), true);
        QVERIFY(!ui->lst_zoneMap->isRowHidden(19));
        QVERIFY(ui->lst_zoneMap->isRowHidden(20));
        // Row 17 is within the first 18 zones and stays listed.
        QVERIFY(!ui->lst_zoneMap->isRowHidden(17));
        // Combo item 18 names zone 19 and carries the unavailable suffix while warnings are on.
        // The device's zone 2 stays current.
        QCOMPARE(ui->cmb_info_deviceZone->itemText(18), QStringLiteral("Zone 19 - unavailable"));
        QCOMPARE(ui->cmb_info_deviceZone->currentIndex(), 2);
        QCOMPARE(ui->txt_zone_no->text(), QString::number(thePanel()->getType()));

        warnings.clear();
        // Turning warnings off emits false, lists all 36 rows and drops the suffix.
        window->showZoneWarningsInViews(false);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(warnings.at(0).at(0).toBool(), false);
        for (int zone = 0; zone < 36; ++zone)
            QVERIFY(!ui->lst_zoneMap->isRowHidden(zone));
        QCOMPARE(ui->cmb_info_deviceZone->itemText(18), QStringLiteral("Zone 19"));
        QCOMPARE(ui->cmb_info_deviceZone->currentIndex(), 2);
    }

    void groupPanel()
    {
        // Mode 1, count 4, delay 30 and no flags, all distinct from what the edits below set.
        Groups* group = groupAt(0);
        group->setMode(1);
        group->setCount(4);
        group->setDelay(30);
        group->setFlags(0);
        // Group index 0 shows as "1" on the group page.
        window->showGroupInfoViews(0);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_groupInfo);
        QCOMPARE(ui->txt_info_grpNumber->text(), QStringLiteral("1"));
        QCOMPARE(ui->txt_info_grpCount->value(), 4);
        QCOMPARE(ui->txt_info_grpDelay->value(), 30);
        // The panel's own fill changes nothing.
        emit ui->txt_info_grpCount->editingFinished();
        // editingFinished without a change adds no command.
        emit ui->txt_info_grpDelay->editingFinished();
        QCOMPARE(undoStack->count(), 0);

        // Mode: the shown mode first (after the fill) makes nothing; another mode one command;
        // the same mode again none.
        choose(ui->cmb_info_grpMode, 1);
        // The shown mode 1 adds nothing; mode 3 adds one command, and activating 3 again adds
        // none.
        QCOMPARE(undoStack->count(), 0);
        choose(ui->cmb_info_grpMode, 3);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(group->getMode(), 3);
        QMetaObject::invokeMethod(ui->cmb_info_grpMode, "activated", Q_ARG(int, 3));
        QCOMPARE(undoStack->count(), 1);

        // The latching box toggles flag bit 1 on and off, one command each.
        ui->chb_info_grpLatching->click();
        QCOMPARE(group->getFlags(), 1);
        ui->chb_info_grpLatching->click();
        QCOMPARE(group->getFlags(), 0);
        QCOMPARE(undoStack->count(), 3);

        window->on_txt_info_grpName_textEdited(QStringLiteral("Lifts"));
        emit ui->txt_info_grpName->editingFinished();
        QCOMPARE(group->getName(), QStringLiteral("Lifts"));
        // An empty name falls back to "GROUP 1".
        window->on_txt_info_grpName_textEdited(QString());
        emit ui->txt_info_grpName->editingFinished();
        QCOMPARE(group->getName(), QStringLiteral("GROUP 1"));
        // A third editingFinished with nothing edited adds no command, so the count stays at 5.
        emit ui->txt_info_grpName->editingFinished();
        QCOMPARE(undoStack->count(), 5);
        const int afterName = undoStack->count();

        // Spin boxes apply when the edit ends, only after a change.
        ui->txt_info_grpCount->setValue(9);
        // setValue alone applies nothing; the count changes only when the edit ends.
        QCOMPARE(group->getCount(), 4);
        emit ui->txt_info_grpCount->editingFinished();
        QCOMPARE(group->getCount(), 9);
        // Ending the edit a second time without a change adds nothing.
        emit ui->txt_info_grpCount->editingFinished();
        QCOMPARE(undoStack->count(), afterName + 1);
        ui->txt_info_grpDelay->setValue(120);
        emit ui->txt_info_grpDelay->editingFinished();
        QCOMPARE(group->getDelay(), 120);
        QCOMPARE(undoStack->count(), afterName + 2);
        undoStack->undo();
        QCOMPARE(group->getDelay(), 30);
        undoStack->redo();
        QCOMPARE(group->getDelay(), 120);
    }

    void groupMembers()
    {
        giveRows(ui->lst_groupInputAllDevices, inputRows);
        giveRows(ui->lst_groupOutputAllDevices, outputRows);
        // Bit 11 is group 12.
        QBitArray groups(64);
        groups.setBit(11);
        Device* both = place(0, 3, 38);
        both->setInputGroups(groups);
        both->setOutputGroups(groups);
        // The device at loop 3 address 200 is in input group 12.
        place(3, 200, 8)->setInputGroups(groups);
        // The input and output module counts once for each group kind, plus the input device,
        // giving 3.
        QCOMPARE(groupAt(11)->getGroupDevPop(), 3);

        window->showFilteredGroupDevices(11);
        QList<QPointF> places;
        // The items are read in ascending stacking order, so the positions are compared in a fixed
        // order.
        for (QGraphicsItem* item : infoPanelScene->items(Qt::AscendingOrder))
            places << item->pos();
        QCOMPARE(places, QList<QPointF>({ QPointF(340, 0), QPointF(340, 300), QPointF(680, 300) }));
        // Row = loop * 240 + address: rows 3 and 920 are in the input list, and only row 3 is in
        // the output list.
        QCOMPARE(visibleRows(ui->lst_groupInputAllDevices), QList<int>({ 3, 3 * 240 + 200 }));
        QCOMPARE(visibleRows(ui->lst_groupOutputAllDevices), QList<int>({ 3 }));
        QCOMPARE(ui->gph_info_groupImage->scene(), infoPanelScene);
        QVERIFY(!ui->scrollArea_group->isHidden());

        // With no member in group 13 (index 12), the scene is empty and every row is hidden.
        window->showFilteredGroupDevices(12);
        QVERIFY(infoPanelScene->items().isEmpty());
        QCOMPARE(visibleRows(ui->lst_groupInputAllDevices), QList<int>());
        QCOMPARE(visibleRows(ui->lst_groupOutputAllDevices), QList<int>());
    }

    void filter_data()
    {
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("apollo");
        QTest::addColumn<QList<int>>("rows");
        // Each fixture device's row by loop * 240 + address.
        const QList<int> all = { 0, 5, 240 + 7, 480 + 1, 480 + 2, 720 + 100, 720 + 239 };
        QTest::newRow("all open") << 0 << 0 << 0 << 0 << "" << false << all;
        // Group entry 1 is "Unassigned", the devices in no group. Entry 6 is bit 4, so entry = bit
        // + 2.
        QTest::newRow("Unassigned")
            << 0 << 0 << 0 << 1 << "" << false << QList<int>({ 0, 240 + 7, 480 + 2, 720 + 239 });
        QTest::newRow("group 5") << 0 << 0 << 0 << 6 << "" << false
                                 << QList<int>({ 5, 480 + 1, 720 + 100 });
        // Zone entry 1 is zone 0, and loop entry 3 is loop index 2; these combos add one for their
        // open entry.
        QTest::newRow("zone 1") << 0 << 0 << 1 << 0 << "" << false
                                << QList<int>({ 0, 5, 480 + 1, 480 + 2 });
        QTest::newRow("loop 3") << 3 << 0 << 0 << 0 << "" << false
                                << QList<int>({ 480 + 1, 480 + 2 });
        // Type entry 8 keeps the two Argus type 8 devices.
        QTest::newRow("Argus type 8")
            << 0 << 8 << 0 << 0 << "" << false << QList<int>({ 5, 720 + 100 });
        // Every entry is an Argus type: on Apollo any of them hides every row.
        QTest::newRow("Apollo, optical") << 0 << 1 << 0 << 0 << "" << true << QList<int>();
        // On Apollo the fixture places Apollo codes, so no device matches an Argus type entry.
        QTest::newRow("Apollo, 8") << 0 << 8 << 0 << 0 << "" << true << QList<int>();
        QTest::newRow("Apollo, all open") << 0 << 0 << 0 << 0 << "" << true << all;
        // Matching ignores case. "Stair empty" at the empty address 248 is not listed.
        QTest::newRow("plain text, any case")
            << 0 << 0 << 0 << 0 << "STAIR" << false << QList<int>({ 240 + 7, 720 + 239 });
        // The wildcards ? and * match "Plant room 2" but not "Plant 1".
        QTest::newRow("wildcard") << 0 << 0 << 0 << 0 << "pl?nt*2" << false
                                  << QList<int>({ 480 + 2 });
        // The set [ab]ay matches "bay" in "Loading bay".
        QTest::newRow("set") << 0 << 0 << 0 << 0 << "[ab]ay" << false << QList<int>({ 720 + 100 });
        // Loop entry 4 is loop index 3, which leaves only "South Stair".
        QTest::newRow("text and loop")
            << 4 << 0 << 0 << 0 << "stair" << false << QList<int>({ 720 + 239 });
    }

    void filter()
    {
        QFETCH(int, loop);
        QFETCH(int, type);
        QFETCH(int, zone);
        QFETCH(int, group);
        QFETCH(QString, label);
        QFETCH(bool, apollo);
        QFETCH(QList<int>, rows);
        // The all-devices table gets a 960-row model if it has none yet.
        giveRows(ui->tbl_allDevices, allRows);
        if (apollo)
            useSystem(System_Apollo);
        // Bit 4, group 5.
        QBitArray five(64);
        five.setBit(4);
        struct Fixture {
            int loop, address, type, apolloType, zone;
            bool inFive;
            const char* name;
        };
        // Each device has an Argus code and an Apollo code; the case's system picks which one is
        // placed.
        const Fixture fixture[] = { { 0, 0, 1, 160, 0, false, "Lobby" },
            { 0, 5, 8, 72, 0, true, "Kitchen" }, { 1, 7, 1, 192, 3, false, "North stair" },
            { 2, 1, 10, 64, 0, true, "Plant 1" }, { 2, 2, 12, 48, 0, false, "Plant room 2" },
            { 3, 100, 8, 72, 2, true, "Loading bay" },
            { 3, 239, 113, 32, 35, false, "South Stair" } };
        for (const Fixture& f : fixture) {
            Device* d = place(f.loop, f.address, apollo ? f.apolloType : f.type);
            d->setName(QString::fromLatin1(f.name));
            d->setZone(f.zone);
            // Output modules (type 10) are put in group 5 as outputs, the others as inputs.
            if (f.inFive)
                (f.type == 10 ? d->setOutputGroups(five) : d->setInputGroups(five));
        }
        // A name at an empty address; the label filters must not list it.
        deviceAt(1, 8)->setName(QStringLiteral("Stair empty")); // an empty address
        // Set to "x" first, so setting an empty label is still a change and the text filter runs
        // with every case.
        ui->txt_filterDevicesLabel->setText(QStringLiteral("x"));
        ui->cmb_filter_deviceLoop->setCurrentIndex(loop);
        ui->cmb_filter_deviceType->setCurrentIndex(type);
        ui->cmb_filter_deviceZone->setCurrentIndex(zone);
        ui->cmb_filter_deviceGroup->setCurrentIndex(group);
        ui->txt_filterDevicesLabel->setText(label);
        // Only rows of configured devices that pass every filter stay visible.
        QCOMPARE(visibleRows(ui->tbl_allDevices), rows);

        // Back to open filters for the next case.
        ui->cmb_filter_deviceLoop->setCurrentIndex(0);
        // The group combo's entry 0 stores -1, the open filter.
        ui->cmb_filter_deviceType->setCurrentIndex(0);
        ui->cmb_filter_deviceZone->setCurrentIndex(0);
        ui->cmb_filter_deviceGroup->setCurrentIndex(0);
        ui->txt_filterDevicesLabel->clear();
        QCOMPARE(allDevicesGroupFilter, -1);
    }

    void screenshots()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Device* detector = deviceAt(0, 0);
        detector->loadDefaults(findCatalogueRow(101));
        // The catalogue defaults for 101, with base 2 and tone 5, show the multitone base rows in
        // the screenshot.
        detector->setBase(2);
        detector->setTone(5);
        QGraphicsScene picture;
        picture.addPixmap(QPixmap::fromImage(makeDevicePixmap(*detector)));
        // The scene is passed in as the picture to show; it must outlive the view's use of it.
        window->UI_updateViews(0, QStringLiteral("1"), &picture, 0, 0, detector->getType());
        QVERIFY(ui->selector_info->grab().save(
            WiredWindow::screenshotPath(QStringLiteral("propertypanel_argus_multitone_base"))));
        // Another selection keeps the panel where the engineer had scrolled it.
        QScrollBar* bar = ui->scrollArea->verticalScrollBar();
        // The position is halved, so there is room to move either way.
        bar->setValue(bar->maximum() / 2);
        const int position = bar->value();
        // The same device shown again must leave the bar where it was.
        window->UI_updateViews(0, QStringLiteral("1"), &picture, 0, 0, detector->getType());
        QCOMPARE(bar->value(), position);
        bar->setValue(0);

        // On Apollo, the defaults for 402 at loop 1 address 10.
        useSystem(System_Apollo);
        Device* sounder = deviceAt(1, 10);
        sounder->loadDefaults(findCatalogueRow(402));
        QGraphicsScene sounderPicture;
        sounderPicture.addPixmap(QPixmap::fromImage(makeDevicePixmap(*sounder)));
        window->UI_updateViews(0, QStringLiteral("1"), &sounderPicture, 1, 10, sounder->getType());
        QVERIFY(ui->selector_info->grab().save(
            WiredWindow::screenshotPath(QStringLiteral("propertypanel_apollo_sounder"))));

        // Zone index 3 on the zone page.
        window->showZoneInfoViews(3);
        QVERIFY(ui->selector_info->grab().save(
            WiredWindow::screenshotPath(QStringLiteral("propertypanel_zone"))));

        // Bit 0, group 1, for both the sounder and the detector.
        QBitArray groups(64);
        groups.setBit(0);
        sounder->setOutputGroups(groups);
        Device* apolloDetector = deviceAt(1, 11);
        apolloDetector->loadDefaults(findCatalogueRow(101));
        apolloDetector->setInputGroups(groups);
        window->showGroupInfoViews(0);
        QCoreApplication::processEvents(); // the group page laid out before its picture is fitted
        // Filtering group index 0 lists both devices in the group picture.
        window->showFilteredGroupDevices(0);
        QVERIFY(ui->selector_info->grab().save(
            WiredWindow::screenshotPath(QStringLiteral("propertypanel_group"))));
        // Hidden before the scene is detached from the device image view, which happens next.
        window->hide();
        // The scenes must not outlive the view that shows them.
        ui->gph_info_deviceImage->setScene(nullptr);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output is included at the end.
QTEST_MAIN(TestPropertyPanels)
#include "tst_propertypanels.moc"
