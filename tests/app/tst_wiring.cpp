// The main window's wiring: what start-up leaves (loop 1 shown, the palette built once, no
// connection warning, the record of views the commands refresh), every edit signal becoming
// exactly one command through the window's slot, edits that change nothing pushing nothing, the
// undo keys that the pop-ups hand on, and last every connection of the window present.
#include "app/mainwindowglobals.h"
#include "commands/commands.h"
#include "commands/dialogundoredoview.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_navigation.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"
#include "tests/app/wiredwindow.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistdevicemodel.h"
#include "views/customlistgroupsview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customlistzonesmodel.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"
#include "views/myproxyfiltermodel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <functional>

#include "ui_mainspace.h"

// Qt's hook for watching every signal emission, the one its own signal dumper uses: it lets the
// test count an emission made inside the window's constructor.
struct QSignalSpyCallbackSet {
    using BeginCallback = void (*)(QObject* caller, int signalIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalIndex);
    // The four pointers stay in this order because Qt reads the set it is handed by position:
    // signal begin, slot begin, signal end, slot end. Only the signal-begin hook is ever set here.
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
// Declared by hand, as no public Qt header declares it. The test calls it twice around the
// window's construction: once to switch the counting hook on, once to switch it off.
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace {

// The hook numbers a signal among the signals of its class and its bases only.
int signalIndex(const QMetaObject& meta, const char* signature)
{
    // indexOfSignal numbers every method, slots and plain methods included, from the first base
    // class up. The loop counts only the signals that come before it. For example, if the signal
    // sits at method 12 and 5 of methods 0 to 11 are signals, the hook will report it as 5.
    const int method = meta.indexOfSignal(signature);
    int index = 0;
    for (int i = 0; i < method; ++i)
        index += meta.method(i).methodType() == QMetaMethod::Signal ? 1 : 0;
    return index;
}

// The hook is a plain function pointer and cannot capture state, so the index it matches and the
// count it keeps live here. buildWindow sets the index before each build.
int treeViewSignalIndex = -1;
// Reset to zero by buildWindow just before the window is constructed.
// startUpShowsLoopOneWithoutWarnings reads it afterwards.
int treeViewEmissions = 0;

void countTreeViewEmissions(QObject* caller, int signalIndex, void**)
{
    // The hook fires for every emission in the program, and other classes can have a signal with
    // the same relative number. The cast keeps only emissions whose sender is a MainSpace.
    if (signalIndex == treeViewSignalIndex && qobject_cast<MainSpace*>(caller))
        ++treeViewEmissions;
}

// The five kinds of record an edit hands over.
enum class Kind { Devices, Zones, Groups, Panel, Profile };

using DeviceEmit = std::function<void(MainSpace&, Ui::MainSpace&, int, Device**, Device**)>;
using ZoneEmit = std::function<void(MainSpace&, int, Zones**, Zones**)>;
using GroupEmit = std::function<void(MainSpace&, int, Groups**, Groups**)>;
using PanelEmit = std::function<void(Ui::MainSpace&, Panel*, Panel*)>;
using ProfileEmit = std::function<void(Ui::MainSpace&, SounderProfile*, SounderProfile*)>;

// One row of eachEditSignalIsOneCommand. Of the five emitters, only the one matching kind is
// filled; the switch in the test calls only that one. Calling an empty one would throw
// std::bad_function_call.
struct EditCase {
    const char* row;
    Kind kind;
    // Checks the dynamic type of the one command the edit should push.
    std::function<bool(const QUndoCommand*)> isExpected;
    // Compared as a prefix only, so a count or name that the command appends after it does not
    // matter.
    QString text; // the start of the history text
    DeviceEmit devices;
    ZoneEmit zones;
    GroupEmit groups;
    PanelEmit panel;
    ProfileEmit profile;
};

// Uses dynamic_cast, which works here because QUndoCommand has virtual members. A command of a
// derived class also passes.
template <typename T> std::function<bool(const QUndoCommand*)> isA()
{
    return [](const QUndoCommand* c) { return dynamic_cast<const T*>(c) != nullptr; };
}

// Aggregate-initialises all five emitters empty, then moves in the device emitter, so rows built
// this way are always Kind::Devices.
EditCase deviceCase(const char* row, std::function<bool(const QUndoCommand*)> isExpected,
    const QString& text, DeviceEmit emitEdit)
{
    // The five braces are the emitters in declaration order, left empty here.
    EditCase c { row, Kind::Devices, std::move(isExpected), text, {}, {}, {}, {}, {} };
    c.devices = std::move(emitEdit);
    return c;
}

// Every edit signal with its real sender: the views and pages, or the window for the property
// panels.
const std::vector<EditCase>& editCases()
{
    // Built once on first use by a lambda. The data function and the test function both call
    // editCases, and a row carries only its position, so the order of push_back calls fixes each
    // row's number.
    static const std::vector<EditCase> cases = [] {
        std::vector<EditCase> c;
        // Most case names equal the names of the matching presence rows in addPresenceRows. That
        // pairs each emission with the connection it travels through.
        c.push_back(deviceCase("grid multipleDevicesDragged: drag command",
            isA<command_dragNewDevicesToAddresses>(),
            "Drag : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                // emit expands to nothing, so this calls the view's signal directly, just as the
                // view would when a drag ends. The window's connected slot then runs
                // synchronously.
                emit ui.tbl_loop1->multipleDevicesDragged(n, o, l);
            }));
        // Same signal and command as the grid case, from the list view of loop 1. Both views are
        // connected to the same window slot.
        c.push_back(deviceCase("list multipleDevicesDragged: drag command",
            isA<command_dragNewDevicesToAddresses>(),
            "Drag : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesDragged(n, o, l);
            }));
        // Deletes from the grid must become the delete command, which is told apart from the drag
        // command only by its type and text prefix.
        c.push_back(deviceCase("grid multipleDevicesDeleted: delete command",
            isA<command_deleteDevicesFromAddresses>(),
            "Delete : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.tbl_loop1->multipleDevicesDeleted(n, o, l);
            }));
        c.push_back(deviceCase("list multipleDevicesDeleted: delete command",
            isA<command_deleteDevicesFromAddresses>(),
            "Delete : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesDeleted(n, o, l);
            }));
        // The paste command is expected from both loop views, like drag and delete.
        c.push_back(deviceCase("grid multipleDevicesPasted: paste command",
            isA<command_pasteDevicesAtAddresses>(),
            "Paste : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.tbl_loop1->multipleDevicesPasted(n, o, l);
            }));
        c.push_back(deviceCase("list multipleDevicesPasted: paste command",
            isA<command_pasteDevicesAtAddresses>(),
            "Paste : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesPasted(n, o, l);
            }));
        // The property panels reach the window through the window's own signal, which the window
        // connects to its own slot. The window is therefore both sender and receiver.
        c.push_back(deviceCase("window set_DevicesProperties: device property command",
            isA<command_changeDevicesProperites>(),
            "Change Property : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesProperties(n, o, l);
            }));
        c.push_back(deviceCase("window set_DevicesZones: device zone command",
            isA<command_changeDevicesZones>(),
            "Change Zones : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesZones(n, o, l);
            }));
        // The two trailing values are fixed for this row. The test only checks that one groups
        // command results.
        c.push_back(deviceCase("window set_DevicesGroups: device groups command",
            isA<command_changeDevicesGroups>(),
            "Grp : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesGroups(n, o, l, 0, true);
            }));
        // The sender is the global zone list model, not a widget of the form, so the lambda does
        // not use the ui it is given.
        c.push_back(deviceCase("zone list model multipleDevicesDragged: zone drop command",
            isA<command_dragNewDevicesToZones>(),
            "Drag :", [](MainSpace&, Ui::MainSpace&, int n, Device** o, Device** l) {
                // Note the expected prefix is "Drag :" with no space after the colon, unlike the
                // loop drag rows.
                emit zoneListModel->multipleDevicesDragged(n, o, l);
            }));
        c.push_back(deviceCase("group list multipleDevicesDragged: group drop command",
            isA<command_dragNewDevicesToGroups>(),
            "Drag :", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_groupsAll->multipleDevicesDragged(n, o, l);
            }));
        // The input and output group lists send the same signal to the same slot and are expected
        // to give the same command type. Only the sender and the trailing value differ.
        c.push_back(
            deviceCase("group input devices multipleDeviceGroupRemoved: group removal command",
                isA<command_removeDevicesFromGroup>(),
                "Remove Grp : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                    emit ui.lst_groupInputAllDevices->multipleDeviceGroupRemoved(n, o, l, 0);
                }));
        c.push_back(
            deviceCase("group output devices multipleDeviceGroupRemoved: group removal command",
                isA<command_removeDevicesFromGroup>(),
                "Remove Grp : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                    emit ui.lst_groupOutputAllDevices->multipleDeviceGroupRemoved(n, o, l, 1);
                }));
        // The zone removal comes from the zone devices list and carries no trailing value.
        c.push_back(deviceCase("zone devices multipleDeviceZoneRemoved: zone removal command",
            isA<command_removeDevicesFromZone>(),
            "Remove Zones : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_zoneDevices->multipleDeviceZoneRemoved(n, o, l);
            }));

        // Zone, group, panel and profile rows are built as plain aggregates, with their one
        // emitter assigned after construction.
        EditCase zone { "window set_ZonesProperties: zone property command", Kind::Zones,
            isA<command_changeZonesProperties>(), "Zone Property changed", {}, {}, {}, {}, {} };
        zone.zones = [](MainSpace& w, int n, Zones** o, Zones** l) {
            // The trailing argument is passed as null for this edit.
            emit w.set_ZonesProperties(n, o, l, nullptr);
        };
        c.push_back(zone);
        EditCase group { "window set_GroupsProperties: group property command", Kind::Groups,
            isA<command_changeGroupsProperties>(), "Group Property changed", {}, {}, {}, {}, {} };
        group.groups = [](MainSpace& w, int n, Groups** o, Groups** l) {
            emit w.set_GroupsProperties(n, o, l, nullptr);
        };
        c.push_back(group);
        // The panel page passes itself as the third argument. The network page row below passes
        // null, so the window's slot is exercised both with and without a widget.
        EditCase panelPage { "panel page set_PanelChanges: panel command", Kind::Panel,
            isA<command_changePanelInfo>(), "Panel Property Changed", {}, {}, {}, {}, {} };
        panelPage.panel = [](Ui::MainSpace& ui, Panel* o, Panel* l) {
            emit ui.configuration_panelSettings->set_PanelChanges(
                o, l, ui.configuration_panelSettings);
        };
        c.push_back(panelPage);
        // This name differs from its presence row, which checks the connection from the network
        // page without the extra words.
        EditCase network { "network page set_PanelChanges without a widget: panel command",
            Kind::Panel, isA<command_changePanelInfo>(), "Panel Property Changed", {}, {}, {}, {},
            {} };
        network.panel = [](Ui::MainSpace& ui, Panel* o, Panel* l) {
            emit ui.configuration_repeaterSettings->set_PanelChanges(o, l, nullptr);
        };
        c.push_back(network);
        // The expected text names profile 2, the same index that editedProfile returns. Changing
        // one means changing the other.
        EditCase argus { "Argus profile page set_SounderProfileChanges: profile command",
            Kind::Profile, isA<command_changeProfileInfo>(), "Profile 2 Property Changed", {}, {},
            {}, {}, {} };
        argus.profile = [](Ui::MainSpace& ui, SounderProfile* o, SounderProfile* l) {
            emit ui.configurations_sounderProfiles->set_SounderProfileChanges(o, l, nullptr);
        };
        c.push_back(argus);
        // The Apollo profile page has its own connection to the same window slot, and its row
        // expects the same command and text as the Argus page.
        EditCase apollo { "Apollo profile page set_SounderProfileChanges: profile command",
            Kind::Profile, isA<command_changeProfileInfo>(), "Profile 2 Property Changed", {}, {},
            {}, {}, {} };
        apollo.profile = [](Ui::MainSpace& ui, SounderProfile* o, SounderProfile* l) {
            emit ui.configurations_sounderProfilesApollo->set_SounderProfileChanges(o, l, nullptr);
        };
        c.push_back(apollo);
        return c;
    }();
    return cases;
}

// The live records the edits change, and what each looks like before and after.
Device* editedDevice() { return deviceAt(1, 7); }
// Fixed records by index. Each test that changes them puts the name back or leaves the change on
// the undo stack, which cleanup clears.
Zones* editedZone() { return zoneAt(3); }
Groups* editedGroup() { return groupAt(5); }
SounderProfile* editedProfile() { return sounderProfileAt(2); }

// Presence of one connection: a disconnect in the form the window connects returns true.
using Presence = std::function<bool(MainSpace&, Ui::MainSpace&)>;
// A pop-up of the window a test runs on.
using PopupOf = std::function<QObject*(MainSpace&)>;

// Returns false at once if either end is null, so a missing object fails the row instead of
// reaching Qt. QObject::disconnect is true only when a matching connection existed, and it removes
// that connection, which is why presence checks consume the window.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool disconnects(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    // The form must match the window's connect exactly: the same sender, signal, receiver and slot
    // pointers.
    return sender && receiver && QObject::disconnect(sender, signal, receiver, slot);
}

} // namespace

// Needed so the two std::function types can be stored in QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(Presence)
Q_DECLARE_METATYPE(PopupOf)

class TestWiring : public QObject
{
    Q_OBJECT

    std::unique_ptr<WiredWindow> wired;
    // Points into wired and is valid only until wired is reset. buildWindow refreshes it after
    // each build.
    MainSpace* window = nullptr;
    // The generated form of the window. Like window, it is replaced on every rebuild.
    Ui::MainSpace* ui = nullptr;
    // The edited device's name right after buildWindow reset it. Tests that rename the device
    // restore this value.
    QString originalName;
    // Set at the start of each presence row, before its check, so that init rebuilds the window
    // even if a row fails.
    bool connectionsDropped = false; // everyConnectionIsPresent has taken the window's apart
    // Lets the start-up test see the window as constructed even when the test runner does not run
    // it first.
    bool windowUsed = false; // a test has run on the window since it was built

    // Fills the drop column of everyConnectionIsPresent. It is defined after the class because it
    // is long.
    void addPresenceRows();

    // The window every test shares, built afresh, its palette signals counted while it is built.
    void buildWindow()
    {
        // Qt keeps the pointer to the set: both live as long as the program.
        static QSignalSpyCallbackSet spy { countTreeViewEmissions, nullptr, nullptr, nullptr };
        // Registering this all-null set switches the hook off, so emissions after construction are
        // not counted.
        static QSignalSpyCallbackSet none { nullptr, nullptr, nullptr, nullptr };
        // The old window is destroyed before the count is reset, so anything emitted during its
        // teardown cannot reach the new count.
        wired.reset();
        // Looked up on every build: the value depends only on the meta-object, but the global must
        // hold it before the hook is registered.
        treeViewSignalIndex = signalIndex(MainSpace::staticMetaObject, "updateDevicesInTreeView()");
        treeViewEmissions = 0;
        // Registration brackets only make_unique, so the count covers exactly the constructor of
        // the window and whatever WiredWindow does while it is built.
        qt_register_signal_spy_callbacks(&spy);
        wired = std::make_unique<WiredWindow>();
        qt_register_signal_spy_callbacks(&none);
        window = wired->window.get();
        ui = window->form();

        // A detached device loaded with the defaults of catalogue row 101 is copied onto the
        // edited device, with its name kept. Every build therefore starts that record in the same
        // state.
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(101));
        editedDevice()->assignKeepName(device);
        // Read after assignKeepName, so it is the kept name rather than any default name.
        originalName = editedDevice()->getName();
        // A fresh window has no dropped connections and has not been used by any test.
        connectionsDropped = false;
        windowUsed = false;
    }

private slots:
    // Builds the shared window once; later tests rebuild it only through init or the start-up
    // test.
    void initTestCase() { buildWindow(); }

    // Destroys the window while the application object from QTEST_MAIN still exists.
    void cleanupTestCase() { wired.reset(); }

    // After everyConnectionIsPresent (last by design, but run in any order) the others get a
    // whole window again.
    void init()
    {
        // init runs before every data row. Skipping the rebuild inside everyConnectionIsPresent
        // lets all its rows run against one window, each removing only its own connection. Any
        // other test after them gets a whole window.
        if (connectionsDropped
            && qstrcmp(QTest::currentTestFunction(), "everyConnectionIsPresent") != 0)
            buildWindow();
    }

    // Clearing the stack deletes every command, and with it every copy a command holds, so record
    // counts start level for the next test.
    void cleanup()
    {
        // Every test leaves an empty stack: the commands free what they own.
        undoStack->clear();
        // Marks the window as touched even when the test failed part-way.
        windowUsed = true;
    }

    // Checks what the constructor alone leaves. It needs an untouched window, hence the rebuild
    // below whenever another test ran first.
    void startUpShowsLoopOneWithoutWarnings()
    {
        // The start-up as it was, not as other tests left it.
        if (windowUsed)
            buildWindow();
        // The palette signal must be emitted exactly once during construction; zero or two both
        // fail.
        QCOMPARE(treeViewEmissions, 1);
        // Loops are numbered from 0 internally, so loop 1 is shown as "1" in txt_loop_no.
        QCOMPARE(currentLoop, 0);
        // Both loop 1 views must have been given the first loop's models, not models of another
        // loop.
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        QCOMPARE(ui->selector_Screen->currentIndex(), 0);
        QCOMPARE(ui->selector_info->currentIndex(), 3);
        QCOMPARE(ui->txt_loop_no->text(), QStringLiteral("1"));
        // The palette proxy must exist and have no QObject parent, so no other object's
        // destruction deletes it.
        QVERIFY(paletteFilterProxy);
        QVERIFY(!paletteFilterProxy->parent());
        // Qt reports a failed connect or disconnect with a warning that starts with "QObject::",
        // so any such warning during start-up fails here and is printed.
        for (const QString& m : wired->messages.warnings())
            QVERIFY2(!m.contains(QLatin1String("QObject::")), qPrintable(m));
        // Start-up itself must not push a command or mark the configuration as changed.
        QCOMPARE(undoStack->index(), 0);
        QVERIFY(!window->hasUnsavedChanges());
    }

    // The views that are already real are there as their undo targets; the stand-ins are null
    // until their classes bring the interfaces.
    void undoViewContextHoldsTheViews()
    {
        // The context through which undo commands reach the views. It must exist after
        // construction.
        const UndoViewContext* c = undoViewContext;
        QVERIFY(c);
        // The casts make both sides the same pointer type. static_cast is used where the widget's
        // class is known to derive from the interface.
        QCOMPARE(c->mainWindow(), static_cast<QMainWindow*>(window));
        QCOMPARE(c->tbl_loop1(), static_cast<UndoLoopGridTarget*>(ui->tbl_loop1));
        QCOMPARE(c->lst_loop1(), static_cast<UndoLoopListTarget*>(ui->lst_loop1));
        QCOMPARE(c->scrollArea(), ui->scrollArea);
        QCOMPARE(c->btn_deviceInputGroup(), static_cast<QWidget*>(ui->btn_deviceInputGroup));
        QCOMPARE(c->btn_deviceOutputGroup(), static_cast<QWidget*>(ui->btn_deviceOutputGroup));
        QCOMPARE(c->tab_tableList(), ui->tab_tableList);
        // dynamic_cast gives null when the widget's class does not implement the interface, so
        // this comparison holds whether or not the class implements it.
        QCOMPARE(c->wig_navigation(), dynamic_cast<UndoNavigationTarget*>(ui->wig_navigation));
        QCOMPARE(c->lst_zoneMap(), dynamic_cast<UndoZoneListTarget*>(ui->lst_zoneMap));
        QCOMPARE(c->lst_groupsAll(), dynamic_cast<UndoGroupListTarget*>(ui->lst_groupsAll));
        QCOMPARE(c->inputGroupsPopup(), dynamic_cast<UndoGroupPopupTarget*>(inputGroupsPopup));
        QCOMPARE(c->configurations_sounderProfiles(),
            dynamic_cast<UndoSounderProfilePageTarget*>(ui->configurations_sounderProfiles));
    }

    // Each row carries only its position in editCases; the name shown in the test log is the
    // case's row string.
    void eachEditSignalIsOneCommand_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(editCases().size()); ++i)
            QTest::newRow(editCases()[size_t(i)].row) << i;
    }

    void eachEditSignalIsOneCommand()
    {
        // The edit case this row runs, chosen by position in editCases.
        QFETCH(int, row);
        const EditCase& edit = editCases()[size_t(row)];
        // Device copies are created by each case and must all be freed by the end of the row; this
        // is the baseline.
        const int devicesBefore = Device::instanceCount();

        // The emitter's half: heap copies, the live records changed, then the signal.
        std::function<bool()> showsEdit;
        // Each branch snapshots the record on the heap before changing it, then hands over the
        // snapshot and the live record. The pushed command is the only owner of the snapshot
        // afterwards.
        switch (edit.kind) {
        case Kind::Devices: {
            Device* live = editedDevice();
            // Copied before the rename, so the copy holds the old state that undo brings back.
            Device* copies[] = { new Device(*live) };
            Device* lives[] = { live };
            live->setName(QStringLiteral("Edited device"));
            edit.devices(*window, *ui, 1, copies, lives);
            // Reads the live record each time it is called, so the same predicate checks the state
            // after push, undo and redo.
            showsEdit = [] { return editedDevice()->getName() == QLatin1String("Edited device"); };
            break;
        }
        case Kind::Zones: {
            // Zones and groups are snapshot through copyFrom onto a fresh object rather than a
            // copy constructor.
            Zones* copy = new Zones(0);
            copy->copyFrom(*editedZone());
            Zones* copies[] = { copy };
            Zones* lives[] = { editedZone() };
            editedZone()->setName(QStringLiteral("Edited zone"));
            edit.zones(*window, 1, copies, lives);
            showsEdit = [] { return editedZone()->getName() == QLatin1String("Edited zone"); };
            break;
        }
        case Kind::Groups: {
            Groups* copy = new Groups(0);
            copy->copyFrom(*editedGroup());
            Groups* copies[] = { copy };
            Groups* lives[] = { editedGroup() };
            editedGroup()->setName(QStringLiteral("Edited group"));
            edit.groups(*window, 1, copies, lives);
            showsEdit = [] { return editedGroup()->getName() == QLatin1String("Edited group"); };
            break;
        }
        case Kind::Panel: {
            auto* copy = new Panel;
            copy->copyFrom(*thePanel());
            // Flipping the current value guarantees a real change whatever the panel started with.
            const bool monitor = !thePanel()->getBatteryMonitor();
            thePanel()->setBatteryMonitor(monitor);
            edit.panel(*ui, copy, thePanel());
            showsEdit = [monitor] { return thePanel()->getBatteryMonitor() == monitor; };
            break;
        }
        case Kind::Profile: {
            auto* copy = new SounderProfile(-1);
            copy->copyFrom(*editedProfile());
            // Picks a tone different from the current one: a current tone of 3 gives 4, and any
            // other value, such as 0 or 4, gives 3.
            const int tone = editedProfile()->output(0)->getTone() == 3 ? 4 : 3;
            editedProfile()->output(0)->setTone(tone);
            edit.profile(*ui, copy, editedProfile());
            showsEdit = [tone] { return editedProfile()->output(0)->getTone() == tone; };
            break;
        }
        }

        // Exactly one command, with the stack index after it. A second push or none at all both
        // fail.
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(undoStack->index(), 1);
        QVERIFY(window->hasUnsavedChanges());
        // The only command on the stack, sitting at position 0.
        const QUndoCommand* made = undoStack->command(0);
        QVERIFY(edit.isExpected(made));
        QVERIFY2(made->text().startsWith(edit.text), qPrintable(made->text()));
        // The push must leave the edited state in place, undo must remove it, and redo must
        // restore it.
        QVERIFY(showsEdit());
        undoStack->undo();
        QVERIFY(!showsEdit());
        QCOMPARE(undoStack->index(), 0);
        undoStack->redo();
        QVERIFY(showsEdit());
        // recountMatchesCounters must hold after the undo and redo round trip.
        QVERIFY(recountMatchesCounters());

        undoStack->clear();
        // Runs pending deleteLater deletions now, so that objects freed that way are gone before
        // the count is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Back at the baseline: every copy handed to the command has been freed.
        QCOMPARE(Device::instanceCount(), devicesBefore);
        // Redo left the device renamed, so the build's name is put back for the tests that follow.
        editedDevice()->setName(originalName);
    }

    // An edit of no device, an edit that changed nothing and an edit a command refuses push
    // nothing, and the copies they handed over are freed.
    void editsThatChangeNothingPushNothing()
    {
        // Every emission below must leave the device count, the stack and the unsaved state as
        // they were.
        const int devicesBefore = Device::instanceCount();
        // A count of zero with a null entry: the call directly into the slot and the signal must
        // both be accepted without pushing.
        Device* none[] = { nullptr };
        window->drag_devicesIntoAddresss(0, none, none);
        emit ui->tbl_loop1->multipleDevicesPasted(0, none, none);

        Device* live = editedDevice();
        Device* unchanged[] = { new Device(*live) };
        Device* lives[] = { live };
        // The copy equals the live device, so the drag changes nothing. It must be freed, not
        // pushed.
        emit ui->tbl_loop1->multipleDevicesDragged(1, unchanged, lives);
        QCOMPARE(Device::instanceCount(), devicesBefore);

        // A copy listed twice is freed once; a copy without its live record is freed too.
        Device* copy = new Device(*live);
        // The same pointer appears twice. The count check below holds only if it is deleted
        // exactly once and the third copy is deleted as well.
        Device* twice[] = { copy, copy, new Device(*live) };
        // No live records at all for three copies; the slot must still free all of them.
        Device* noLive[] = { nullptr, nullptr, nullptr };
        emit window->set_DevicesProperties(3, twice, noLive);
        QCOMPARE(Device::instanceCount(), devicesBefore);

        Zones* zoneCopy = new Zones(0);
        zoneCopy->copyFrom(*editedZone());
        Zones* zoneCopies[] = { zoneCopy };
        Zones* zoneLives[] = { editedZone() };
        // Zone and profile snapshots that equal their live records must also push nothing.
        emit window->set_ZonesProperties(1, zoneCopies, zoneLives, nullptr);

        auto* profileCopy = new SounderProfile(-1);
        profileCopy->copyFrom(*editedProfile());
        emit ui->configurations_sounderProfiles->set_SounderProfileChanges(
            profileCopy, editedProfile(), nullptr);

        // None of the edits above may reach the stack or mark the window as changed.
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(!window->hasUnsavedChanges());
    }

    // A pushed edit keeps its redo entry when a later edit changes nothing.
    void anEmptyEditKeepsTheRedoEntries()
    {
        // A real rename is pushed and then undone, leaving one command above the index that can be
        // redone.
        Device* live = editedDevice();
        Device* copies[] = { new Device(*live) };
        Device* lives[] = { live };
        live->setName(QStringLiteral("Kept for redo"));
        emit ui->lst_loop1->multipleDevicesDragged(1, copies, lives);
        undoStack->undo();
        // An unchanged copy: if this pushed a command, QUndoStack would discard the undone entry
        // and the count would change.
        Device* unchanged[] = { new Device(*live) };
        emit ui->lst_loop1->multipleDevicesDragged(1, unchanged, lives);
        // Still one command, so the entry above the index survived.
        QCOMPARE(undoStack->count(), 1);
        undoStack->redo();
        // Redo still applies the first rename, proving the kept entry is the original one.
        QCOMPARE(live->getName(), QStringLiteral("Kept for redo"));
        undoStack->clear();
        // Clears the stack and restores the name, since redo left the device renamed.
        live->setName(originalName);
    }

    // Each row returns the pop-up when the test runs, so it is the pop-up of the window current at
    // that time.
    void undoKeysFromPopups_data()
    {
        // Those shown at a device are made when asked for.
        QTest::addColumn<PopupOf>("popupOf");
        // The input and output pop-ups are globals that exist from start-up.
        QTest::newRow("input groups pop-up undo keys: undo shortcut")
            << PopupOf([](MainSpace&) { return inputGroupsPopup; });
        // Made by clickedGroupPopup when asked, with 0, 1 or 2 choosing the input, output or both
        // pop-up, as the presence rows show.
        QTest::newRow("input groups pop-up at a device undo keys: undo shortcut")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(0); });
        QTest::newRow("output groups pop-up undo keys: undo shortcut")
            << PopupOf([](MainSpace&) { return outputGroupsPopup; });
        QTest::newRow("output groups pop-up at a device undo keys: undo shortcut")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(1); });
        QTest::newRow("both groups pop-up undo keys: undo shortcut")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(2); });
        // The undo history dialog carries its own signal_undoRedoKeys and is handled by the second
        // branch of press.
        QTest::newRow("undo history pop-up undo keys: undo shortcut")
            << PopupOf([](MainSpace&) -> QObject* { return undoHistoryDialog; });
    }

    // An undo or redo key pressed in a pop-up is one step on the stack.
    void undoKeysFromPopups()
    {
        // The pop-up chosen by this row; the row fails if it was not made.
        QFETCH(PopupOf, popupOf);
        QObject* popup = popupOf(*window);
        QVERIFY(popup);
        Zones* lives[] = { editedZone() };
        // Two real zone edits give a stack of index 2, with names "First" then "Second", so one
        // undo and one redo can each be told apart by name.
        for (const char* name : { "First", "Second" }) {
            Zones* copy = new Zones(0);
            copy->copyFrom(*editedZone());
            Zones* copies[] = { copy };
            editedZone()->setName(QString::fromLatin1(name));
            emit window->set_ZonesProperties(1, copies, lives, nullptr);
        }
        QCOMPARE(undoStack->index(), 2);
        // Splits the first combination of the standard key sequence into its key and its
        // modifiers, then sends the event through the pop-up's own signal. The window's slot
        // receives it as it would from a real key press.
        const auto press = [popup](const QKeySequence& keys) {
            QKeyEvent event(QEvent::KeyPress, keys[0] & ~Qt::KeyboardModifierMask,
                Qt::KeyboardModifiers(keys[0] & Qt::KeyboardModifierMask));
            // Group pop-ups and the history dialog declare separate signals, so the sender is
            // picked by type.
            if (auto* groups = qobject_cast<DiaglogDeviceGroups*>(popup))
                emit groups->signal_undoRedoKeys(&event);
            else
                emit qobject_cast<DialogUndoRedoView*>(popup)->signal_undoRedoKeys(&event);
        };
        // The platform's standard Undo keys must step the stack back by exactly one.
        press(QKeySequence(QKeySequence::Undo));
        QCOMPARE(undoStack->index(), 1);
        QCOMPARE(editedZone()->getName(), QStringLiteral("First"));
        // Redo must step forward by exactly one and reapply the second name.
        press(QKeySequence(QKeySequence::Redo));
        QCOMPARE(undoStack->index(), 2);
        QCOMPARE(editedZone()->getName(), QStringLiteral("Second"));
    }

    // File/New builds a new configuration: loop 1 shows its fresh models with zero counts, and
    // the presence rows below then find the connections on the new objects.
    void fileNewShowsLoopOneOnFreshObjects()
    {
        // The test relies on the window having no unsaved changes when File/New runs.
        QVERIFY(!window->hasUnsavedChanges());
        // Guarded pointers: the allocator may give a new object the address of a freed one, so
        // the old objects are followed to their end rather than compared by address.
        const QPointer<Panel> oldPanel = thePanel();
        const QPointer<SounderProfile> oldFirst = sounderProfileAt(0);
        const QPointer<QAbstractItemModel> oldGrid = ui->tbl_loop1->model();
        // Loop 2 is shown first so the checks below prove that File/New goes back to loop 1.
        window->screen_change(1); // loop 2 on display before File/New
        ui->actionNew->trigger();
        // QTRY_VERIFY keeps processing events until the wizard appears or the default timeout
        // ends.
        QTRY_VERIFY(window->wizard());
        // The old panel, first profile and grid model must all be deleted, which a new object
        // reusing an old address could not fake.
        QTRY_VERIFY(oldPanel.isNull() && oldFirst.isNull() && oldGrid.isNull());
        QVERIFY(thePanel() && sounderProfileAt(0));
        QCOMPARE(currentLoop, 0);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        QCOMPARE(ui->txt_loop_no->text(), QStringLiteral("1"));
        // A fresh configuration shows a population of 0 on loop 1.
        QCOMPARE(ui->txt_loop_population->text(), QStringLiteral("0"));
        QCOMPARE(undoStack->count(), 0);
        // Deleting the wizard closes it without applying it, so the new objects stay as File/New
        // left them.
        delete window->wizard(); // closed unapplied
    }

    // Every connection of the window is there; each disconnect takes it away, so the window is
    // built again for any test after this one.
    void everyConnectionIsPresent_data() { addPresenceRows(); }

    // Each row removes the one connection it checks, so the window stays incomplete until init
    // rebuilds it.
    void everyConnectionIsPresent()
    {
        QFETCH(Presence, drop);
        // Set before the check, because QVERIFY returns early when it fails.
        connectionsDropped = true;
        QVERIFY(drop(*window, *ui));
    }
};

// Each row is a lambda that looks up its objects when it runs, not when it is added. It therefore
// checks the objects of the window current at that time, including those File/New made.
void TestWiring::addPresenceRows()
{
    // Row names mostly match those of the edit and pop-up tests, tying each emission to the
    // connection it relies on.
    QTest::addColumn<Presence>("drop");
    using M = MainSpace;
    using Pop = DiaglogDeviceGroups;
    using Grid = customTableView;
    using List = customListTableView;
    using Devs = customListAllDevicesView;
    using Zl = customListZoneMapView;
    using Gl = customListGroupsView;
    using Dm = customListAllDevicesModel;
    // Adds one named row holding its presence check.
    const auto row = [](const char* name, Presence p) { QTest::newRow(name) << p; };
    row("input groups pop-up undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(
            inputGroupsPopup, &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("input groups pop-up input groups: input groups edit", [](M& w, Ui::MainSpace&) {
        return disconnects(
            inputGroupsPopup, &Pop::signal_setInputGroupInfo, &w, &M::showGroupInputInfo);
    });
    // clickedGroupPopup is called inside the check, so the pop-up is made on the window the row
    // runs against.
    row("input groups pop-up at a device undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(
            w.clickedGroupPopup(0), &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("input groups pop-up at a device input groups: input groups edit",
        [](M& w, Ui::MainSpace&) {
            return disconnects(w.clickedGroupPopup(0), &Pop::signal_setInputGroupInfo, &w,
                &M::showGroupInputClickedInfo);
        });
    row("output groups pop-up undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(
            outputGroupsPopup, &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("output groups pop-up output groups: output groups edit", [](M& w, Ui::MainSpace&) {
        return disconnects(
            outputGroupsPopup, &Pop::signal_setOutputGroupInfo, &w, &M::showGroupOutputInfo);
    });
    row("output groups pop-up at a device undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(1), &Pop::signal_undoRedoKeys, &w,
            &M::mainWindowUndoRedoShortcut);
    });
    row("output groups pop-up at a device output groups: output groups edit",
        [](M& w, Ui::MainSpace&) {
            return disconnects(w.clickedGroupPopup(1), &Pop::signal_setOutputGroupInfo, &w,
                &M::showGroupOutputClickedInfo);
        });
    row("both groups pop-up undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(
            w.clickedGroupPopup(2), &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("both groups pop-up input groups: input groups edit", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(2), &Pop::signal_setInputGroupInfo, &w,
            &M::showGroupInputBothClickedInfo);
    });
    row("both groups pop-up output groups: output groups edit", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(2), &Pop::signal_setOutputGroupInfo, &w,
            &M::showGroupOutputBothClickedInfo);
    });
    row("undo history pop-up undo keys: undo shortcut", [](M& w, Ui::MainSpace&) {
        return disconnects(undoHistoryDialog, &DialogUndoRedoView::signal_undoRedoKeys, &w,
            &M::mainWindowUndoRedoShortcut);
    });
    // The navigation bar drives the window's page changes.
    row("tab bar screenSelected: page change", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.wig_navigation, &Widget_navigation::screenSelected, &w, &M::screen_change);
    });
    // Here the window is the sender and the navigation bar the receiver.
    row("window zone warnings: zones tab marked", [](M& w, Ui::MainSpace& ui) {
        return disconnects(&w, &M::signal_changeZoneWarnings, ui.wig_navigation,
            &Widget_navigation::changeDelegateToWarning);
    });
    row("grid multipleDevicesDragged: drag command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesDragged, &w, &M::drag_devicesIntoAddresss);
    });
    row("list multipleDevicesDragged: drag command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesDragged, &w, &M::drag_devicesIntoAddresss);
    });
    row("grid multipleDevicesDeleted: delete command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesDeleted, &w, &M::delete_devicesFromAddresses);
    });
    row("list multipleDevicesDeleted: delete command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesDeleted, &w, &M::delete_devicesFromAddresses);
    });
    row("grid multipleDevicesPasted: paste command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesPasted, &w, &M::paste_devicesToAddresses);
    });
    row("list multipleDevicesPasted: paste command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesPasted, &w, &M::paste_devicesToAddresses);
    });
    // The window's own signal to its own slot; the property panels reach their commands only
    // through this connection.
    row("window set_DevicesProperties: device property command", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesProperties, &w, &M::change_devicesProperties);
    });
    row("window set_DevicesZones: device zone command", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesZones, &w, &M::change_devicesZones);
    });
    row("window set_DevicesGroups: device groups command", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesGroups, &w, &M::change_devicesGroups);
    });
    row("window set_ZonesProperties: zone property command", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_ZonesProperties, &w, &M::change_zonesProperties);
    });
    row("window set_GroupsProperties: group property command", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_GroupsProperties, &w, &M::change_groupsProperties);
    });
    row("zone list model multipleDevicesDragged: zone drop command", [](M& w, Ui::MainSpace&) {
        return disconnects(zoneListModel, &CustomListZonesModel::multipleDevicesDragged, &w,
            &M::drag_devicesIntoZones);
    });
    row("group list multipleDevicesDragged: group drop command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::multipleDevicesDragged, &w, &M::drag_devicesIntoGroups);
    });
    // The connection behind the one emission counted at start-up.
    row("window updateDevicesInTreeView: palette rebuilt", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::updateDevicesInTreeView, &w, &M::updateTreeViewDevices);
    });
    row("grid updateUI: property panel filled", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.tbl_loop1, &Grid::updateUI, &w, &M::UI_updateViews);
    });
    row("list updateUI: property panel filled", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_loop1, &List::updateUI, &w, &M::UI_updateViews);
    });
    // Several lists send updateUI to the same window slot; naming each sender removes only that
    // list's connection.
    row("zone devices updateUI: property panel filled", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_zoneDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("group input devices updateUI: property panel filled", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupInputAllDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("group input devices multipleDeviceGroupRemoved: group removal command",
        [](M& w, Ui::MainSpace& ui) {
            return disconnects(ui.lst_groupInputAllDevices, &Devs::multipleDeviceGroupRemoved, &w,
                &M::remove_devicesFromGroup);
        });
    row("group output devices updateUI: property panel filled", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupOutputAllDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("group output devices multipleDeviceGroupRemoved: group removal command",
        [](M& w, Ui::MainSpace& ui) {
            return disconnects(ui.lst_groupOutputAllDevices, &Devs::multipleDeviceGroupRemoved, &w,
                &M::remove_devicesFromGroup);
        });
    row("New triggered: new-file question", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionNew, &QAction::triggered, &w, &M::mainMenuNewFilesDialog);
    });
    row("Open triggered: open dialog", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionOpen, &QAction::triggered, &w, &M::mainMenuOpenFilesDialog);
    });
    row("Save triggered: save", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionSave, &QAction::triggered, &w, &M::mainMenuSaveFiles);
    });
    row("Save as triggered: save-as dialog", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionSave_as, &QAction::triggered, &w, &M::mainMenuSaveasFiles);
    });
    row("Export triggered: CSV export", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionExport, &QAction::triggered, &w, &M::mainMenuExport);
    });
    row("Exit triggered: exit question", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionExit, &QAction::triggered, &w, &M::mainMenuExitDialog);
    });
    row("Undo triggered: undo history pop-up", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionUndo, &QAction::triggered, &w, &M::ViewUndoHistory);
    });
    row("Redo triggered: redo history pop-up", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionRedo, &QAction::triggered, &w, &M::ViewRedoHistory);
    });
    row("Argus triggered: Argus protocol", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionArgus, &QAction::triggered, &w, &M::protocolMenuArgusSelected);
    });
    row("Apollo triggered: Apollo protocol", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.actionApollo, &QAction::triggered, &w, &M::protocolMenuApolloSelected);
    });
    row("zone list mouseClickedRow: zone panel", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_zoneMap, &Zl::mouseClickedRow, &w, &M::showZoneInfoViews);
    });
    // One click on the zone list reaches the window, the zone devices model and the zone devices
    // list; each receiver is a separate row.
    row("zone list mouseClickedRow: zone devices model's zone", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::mouseClickedRow, zoneDevicesModel, &Dm::setSelectedZone);
    });
    row("zone list mouseClickedRow: zone devices filtered", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::mouseClickedRow, ui.lst_zoneDevices, &Devs::filterZoneDevices);
    });
    row("zone list autoSelectedRow: zone devices model's zone", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::autoSelectedRow, zoneDevicesModel, &Dm::setSelectedZone);
    });
    row("zone list autoSelectedRow: zone devices filtered", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::autoSelectedRow, ui.lst_zoneDevices, &Devs::filterZoneDevices);
    });
    row("zone devices updateZoneScene: zone picture", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneDevices, &Devs::updateZoneScene, &w, &M::info_refresh_zoneImage);
    });
    row("zone devices multipleDeviceZoneRemoved: zone removal command",
        [](M& w, Ui::MainSpace& ui) {
            return disconnects(ui.lst_zoneDevices, &Devs::multipleDeviceZoneRemoved, &w,
                &M::remove_devicesFromZone);
        });
    row("group list mouseClickedRow: group panel", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupsAll, &Gl::mouseClickedRow, &w, &M::showGroupInfoViews);
    });
    row("group list mouseClickedRow: group devices filtered", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, &w, &M::showFilteredGroupDevices);
    });
    // The group list click also reaches three device models, each checked on its own.
    row("group list mouseClickedRow: all-devices model's group", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, allDevicesModel, &Dm::setSelectedGroup);
    });
    row("group list mouseClickedRow: group input model's group", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, groupInputDevicesModel, &Dm::setSelectedGroup);
    });
    row("group list mouseClickedRow: group output model's group", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, groupOutputDevicesModel, &Dm::setSelectedGroup);
    });
    row("group list autoSelectedRow: group devices filtered", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::autoSelectedRow, &w, &M::showFilteredGroupDevices);
    });
    row("group list autoSelectedRow: all-devices model's group", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::autoSelectedRow, allDevicesModel, &Dm::setSelectedGroup);
    });
    row("panel page set_PanelChanges: panel command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configuration_panelSettings, &Widget_Panel::set_PanelChanges, &w,
            &M::change_panelProperties);
    });
    row("network page set_PanelChanges: panel command", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configuration_repeaterSettings, &Widget_Repeater::set_PanelChanges,
            &w, &M::change_panelProperties);
    });
    row("Argus profile page set_SounderProfileChanges: profile command",
        [](M& w, Ui::MainSpace& ui) {
            return disconnects(ui.configurations_sounderProfiles,
                &Widget_SounderProfile::set_SounderProfileChanges, &w,
                &M::change_sounderProfileProperties);
        });
    row("Apollo profile page set_SounderProfileChanges: profile command",
        [](M& w, Ui::MainSpace& ui) {
            return disconnects(ui.configurations_sounderProfilesApollo,
                &Widget_SounderProfile_Apollo::set_SounderProfileChanges, &w,
                &M::change_sounderProfileProperties);
        });
    row("grid signal_draggedCoordinate: stamp", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.tbl_loop1, &Grid::signal_draggedCoordinate, &w, &M::stampRoutine);
    });
    row("list signal_draggedCoordinate: stamp", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_loop1, &List::signal_draggedCoordinate, &w, &M::stampRoutine);
    });
    // The loop number overlay closes when its fade finishes; both are globals, not members of the
    // form.
    row("loop number fade finished: number closed", [](M&, Ui::MainSpace&) {
        return disconnects(
            loopOverlayFade, &QPropertyAnimation::finished, loopNumberOverlay, &QLabel::close);
    });
    row("progress bar fade finished: bar hidden", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            progressBarFade, &QPropertyAnimation::finished, ui.progressBar, &QWidget::hide);
    });
    row("connection bar signal_serialStartConnection: link started", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.bar_commsConnect, &serialCommsConnect::signal_serialStartConnection,
            &w, &M::CommsThreadStart);
    });
    row("input groups pop-up rejected: button unticked", [](M& w, Ui::MainSpace&) {
        return disconnects(inputGroupsPopup, &QDialog::rejected, &w, &M::close_popup_inputGroup);
    });
    row("output groups pop-up rejected: button unticked", [](M& w, Ui::MainSpace&) {
        return disconnects(outputGroupsPopup, &QDialog::rejected, &w, &M::close_popup_outputGroup);
    });
    row("read button released: selected devices read", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.btn_upload, &QPushButton::released, &w, &M::slot_readFromPanel);
    });
    row("write button released: selected devices written", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.btn_download, &QPushButton::released, &w, &M::slot_writeToPanel);
    });
    // thePanel is read when the row runs, so after File/New these rows check the new panel's
    // connections.
    row("panel update_panel_widgets: panel pages refreshed", [](M& w, Ui::MainSpace&) {
        return disconnects(thePanel(), &Panel::update_panel_widgets, &w, &M::showPanelInfoViews);
    });
    row("panel update_panel_zone_widgets: zone warnings", [](M& w, Ui::MainSpace&) {
        return disconnects(
            thePanel(), &Panel::update_panel_zone_widgets, &w, &M::showZoneWarningsInViews);
    });
    // The device handler's updates reach the window through this connection.
    row("device handler update: device reply collected", [](M& w, Ui::MainSpace&) {
        return disconnects(
            theDeviceHandler(), &Device_handler::update, &w, &M::upload_deviceProperties);
    });
    // Of the sounder profiles, only indices 0 and 15 are checked here.
    row("profile 0 update_profile_widgets: profile pages refreshed", [](M& w, Ui::MainSpace&) {
        return disconnects(sounderProfileAt(0), &SounderProfile::update_profile_widgets, &w,
            &M::showSounderProfileInfoViews);
    });
    row("profile 15 update_profile_widgets: profile pages refreshed", [](M& w, Ui::MainSpace&) {
        return disconnects(sounderProfileAt(15), &SounderProfile::update_profile_widgets, &w,
            &M::showSounderProfileInfoViews);
    });
}

// Creates the application object and runs every test function in declaration order.
QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
