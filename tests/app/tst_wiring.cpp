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
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace {

// The hook numbers a signal among the signals of its class and its bases only.
int signalIndex(const QMetaObject& meta, const char* signature)
{
    const int method = meta.indexOfSignal(signature);
    int index = 0;
    for (int i = 0; i < method; ++i)
        index += meta.method(i).methodType() == QMetaMethod::Signal ? 1 : 0;
    return index;
}

int treeViewSignalIndex = -1;
int treeViewEmissions = 0;

void countTreeViewEmissions(QObject* caller, int signalIndex, void**)
{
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

struct EditCase {
    const char* row;
    Kind kind;
    std::function<bool(const QUndoCommand*)> isExpected;
    QString text; // the start of the history text
    DeviceEmit devices;
    ZoneEmit zones;
    GroupEmit groups;
    PanelEmit panel;
    ProfileEmit profile;
};

template <typename T> std::function<bool(const QUndoCommand*)> isA()
{
    return [](const QUndoCommand* c) { return dynamic_cast<const T*>(c) != nullptr; };
}

EditCase deviceCase(const char* row, std::function<bool(const QUndoCommand*)> isExpected,
    const QString& text, DeviceEmit emitEdit)
{
    EditCase c { row, Kind::Devices, std::move(isExpected), text, {}, {}, {}, {}, {} };
    c.devices = std::move(emitEdit);
    return c;
}

// Every edit signal with its real sender: the views and pages, or the window for the property
// panels.
const std::vector<EditCase>& editCases()
{
    static const std::vector<EditCase> cases = [] {
        std::vector<EditCase> c;
        c.push_back(deviceCase("A15 grid drag", isA<command_dragNewDevicesToAddresses>(),
            "Drag : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.tbl_loop1->multipleDevicesDragged(n, o, l);
            }));
        c.push_back(deviceCase("A16 list drag", isA<command_dragNewDevicesToAddresses>(),
            "Drag : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesDragged(n, o, l);
            }));
        c.push_back(deviceCase("A17 grid delete", isA<command_deleteDevicesFromAddresses>(),
            "Delete : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.tbl_loop1->multipleDevicesDeleted(n, o, l);
            }));
        c.push_back(deviceCase("A18 list delete", isA<command_deleteDevicesFromAddresses>(),
            "Delete : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesDeleted(n, o, l);
            }));
        c.push_back(deviceCase("A19 grid paste", isA<command_pasteDevicesAtAddresses>(),
            "Paste : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.tbl_loop1->multipleDevicesPasted(n, o, l);
            }));
        c.push_back(deviceCase("A20 list paste", isA<command_pasteDevicesAtAddresses>(),
            "Paste : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_loop1->multipleDevicesPasted(n, o, l);
            }));
        c.push_back(deviceCase("A21 device property", isA<command_changeDevicesProperites>(),
            "Change Property : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesProperties(n, o, l);
            }));
        c.push_back(deviceCase("A22 device zone", isA<command_changeDevicesZones>(),
            "Change Zones : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesZones(n, o, l);
            }));
        c.push_back(deviceCase("A23 device groups", isA<command_changeDevicesGroups>(),
            "Grp : ", [](MainSpace& w, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit w.set_DevicesGroups(n, o, l, 0, true);
            }));
        c.push_back(deviceCase("A26 drop on zone list", isA<command_dragNewDevicesToZones>(),
            "Drag :", [](MainSpace&, Ui::MainSpace&, int n, Device** o, Device** l) {
                emit zoneListModel->multipleDevicesDragged(n, o, l);
            }));
        c.push_back(deviceCase("A27 drop on group list", isA<command_dragNewDevicesToGroups>(),
            "Drag :", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_groupsAll->multipleDevicesDragged(n, o, l);
            }));
        c.push_back(deviceCase("A33 remove from input group", isA<command_removeDevicesFromGroup>(),
            "Remove Grp : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_groupInputAllDevices->multipleDeviceGroupRemoved(n, o, l, 0);
            }));
        c.push_back(
            deviceCase("A35 remove from output group", isA<command_removeDevicesFromGroup>(),
                "Remove Grp : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                    emit ui.lst_groupOutputAllDevices->multipleDeviceGroupRemoved(n, o, l, 1);
                }));
        c.push_back(deviceCase("A52 remove from zone", isA<command_removeDevicesFromZone>(),
            "Remove Zones : ", [](MainSpace&, Ui::MainSpace& ui, int n, Device** o, Device** l) {
                emit ui.lst_zoneDevices->multipleDeviceZoneRemoved(n, o, l);
            }));

        EditCase zone { "A24 zone property", Kind::Zones, isA<command_changeZonesProperties>(),
            "Zone Property changed", {}, {}, {}, {}, {} };
        zone.zones = [](MainSpace& w, int n, Zones** o, Zones** l) {
            emit w.set_ZonesProperties(n, o, l, nullptr);
        };
        c.push_back(zone);
        EditCase group { "A25 group property", Kind::Groups, isA<command_changeGroupsProperties>(),
            "Group Property changed", {}, {}, {}, {}, {} };
        group.groups = [](MainSpace& w, int n, Groups** o, Groups** l) {
            emit w.set_GroupsProperties(n, o, l, nullptr);
        };
        c.push_back(group);
        EditCase panelPage { "A60 panel page", Kind::Panel, isA<command_changePanelInfo>(),
            "Panel Property Changed", {}, {}, {}, {}, {} };
        panelPage.panel = [](Ui::MainSpace& ui, Panel* o, Panel* l) {
            emit ui.configuration_panelSettings->set_PanelChanges(
                o, l, ui.configuration_panelSettings);
        };
        c.push_back(panelPage);
        EditCase network { "A61 network page without a widget", Kind::Panel,
            isA<command_changePanelInfo>(), "Panel Property Changed", {}, {}, {}, {}, {} };
        network.panel = [](Ui::MainSpace& ui, Panel* o, Panel* l) {
            emit ui.configuration_repeaterSettings->set_PanelChanges(o, l, nullptr);
        };
        c.push_back(network);
        EditCase argus { "A62 Argus profile page", Kind::Profile, isA<command_changeProfileInfo>(),
            "Profile 2 Property Changed", {}, {}, {}, {}, {} };
        argus.profile = [](Ui::MainSpace& ui, SounderProfile* o, SounderProfile* l) {
            emit ui.configurations_sounderProfiles->set_SounderProfileChanges(o, l, nullptr);
        };
        c.push_back(argus);
        EditCase apollo { "A63 Apollo profile page", Kind::Profile,
            isA<command_changeProfileInfo>(), "Profile 2 Property Changed", {}, {}, {}, {}, {} };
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
Zones* editedZone() { return zoneAt(3); }
Groups* editedGroup() { return groupAt(5); }
SounderProfile* editedProfile() { return sounderProfileAt(2); }

// Presence of one connection: a disconnect in the form the window connects returns true.
using Presence = std::function<bool(MainSpace&, Ui::MainSpace&)>;
// A pop-up of the window a test runs on.
using PopupOf = std::function<QObject*(MainSpace&)>;

template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool disconnects(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    return sender && receiver && QObject::disconnect(sender, signal, receiver, slot);
}

} // namespace

Q_DECLARE_METATYPE(Presence)
Q_DECLARE_METATYPE(PopupOf)

class TestWiring : public QObject
{
    Q_OBJECT

    std::unique_ptr<WiredWindow> wired;
    MainSpace* window = nullptr;
    Ui::MainSpace* ui = nullptr;
    QString originalName;
    bool connectionsDropped = false; // everyConnectionIsPresent has taken the window's apart
    bool windowUsed = false; // a test has run on the window since it was built

    void addPresenceRows();

    // The window every test shares, built afresh, its palette signals counted while it is built.
    void buildWindow()
    {
        // Qt keeps the pointer to the set: both live as long as the program.
        static QSignalSpyCallbackSet spy { countTreeViewEmissions, nullptr, nullptr, nullptr };
        static QSignalSpyCallbackSet none { nullptr, nullptr, nullptr, nullptr };
        wired.reset();
        treeViewSignalIndex = signalIndex(MainSpace::staticMetaObject, "updateDevicesInTreeView()");
        treeViewEmissions = 0;
        qt_register_signal_spy_callbacks(&spy);
        wired = std::make_unique<WiredWindow>();
        qt_register_signal_spy_callbacks(&none);
        window = wired->window.get();
        ui = window->form();

        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(101));
        editedDevice()->assignKeepName(device);
        originalName = editedDevice()->getName();
        connectionsDropped = false;
        windowUsed = false;
    }

private slots:
    void initTestCase() { buildWindow(); }

    void cleanupTestCase() { wired.reset(); }

    // After everyConnectionIsPresent (last by design, but run in any order) the others get a
    // whole window again.
    void init()
    {
        if (connectionsDropped
            && qstrcmp(QTest::currentTestFunction(), "everyConnectionIsPresent") != 0)
            buildWindow();
    }

    void cleanup()
    {
        // Every test leaves an empty stack: the commands free what they own.
        undoStack->clear();
        windowUsed = true;
    }

    void startUpShowsLoopOneWithoutWarnings()
    {
        // The start-up as it was, not as other tests left it.
        if (windowUsed)
            buildWindow();
        QCOMPARE(treeViewEmissions, 1);
        QCOMPARE(currentLoop, 0);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        QCOMPARE(ui->selector_Screen->currentIndex(), 0);
        QCOMPARE(ui->selector_info->currentIndex(), 3);
        QCOMPARE(ui->txt_loop_no->text(), QStringLiteral("1"));
        QVERIFY(paletteFilterProxy);
        QVERIFY(!paletteFilterProxy->parent());
        for (const QString& m : wired->messages.warnings())
            QVERIFY2(!m.contains(QLatin1String("QObject::")), qPrintable(m));
        QCOMPARE(undoStack->index(), 0);
        QVERIFY(!window->hasUnsavedChanges());
    }

    // The views that are already real are there as their undo targets; the stand-ins are null
    // until their classes bring the interfaces.
    void undoViewContextHoldsTheViews()
    {
        const UndoViewContext* c = undoViewContext;
        QVERIFY(c);
        QCOMPARE(c->mainWindow(), static_cast<QMainWindow*>(window));
        QCOMPARE(c->tbl_loop1(), static_cast<UndoLoopGridTarget*>(ui->tbl_loop1));
        QCOMPARE(c->lst_loop1(), static_cast<UndoLoopListTarget*>(ui->lst_loop1));
        QCOMPARE(c->scrollArea(), ui->scrollArea);
        QCOMPARE(c->btn_deviceInputGroup(), static_cast<QWidget*>(ui->btn_deviceInputGroup));
        QCOMPARE(c->btn_deviceOutputGroup(), static_cast<QWidget*>(ui->btn_deviceOutputGroup));
        QCOMPARE(c->tab_tableList(), ui->tab_tableList);
        QCOMPARE(c->wig_navigation(), dynamic_cast<UndoNavigationTarget*>(ui->wig_navigation));
        QCOMPARE(c->lst_zoneMap(), dynamic_cast<UndoZoneListTarget*>(ui->lst_zoneMap));
        QCOMPARE(c->lst_groupsAll(), dynamic_cast<UndoGroupListTarget*>(ui->lst_groupsAll));
        QCOMPARE(c->inputGroupsPopup(), dynamic_cast<UndoGroupPopupTarget*>(inputGroupsPopup));
        QCOMPARE(c->configurations_sounderProfiles(),
            dynamic_cast<UndoSounderProfilePageTarget*>(ui->configurations_sounderProfiles));
    }

    void eachEditSignalIsOneCommand_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(editCases().size()); ++i)
            QTest::newRow(editCases()[size_t(i)].row) << i;
    }

    void eachEditSignalIsOneCommand()
    {
        QFETCH(int, row);
        const EditCase& edit = editCases()[size_t(row)];
        const int devicesBefore = Device::instanceCount();

        // The emitter's half: heap copies, the live records changed, then the signal.
        std::function<bool()> showsEdit;
        switch (edit.kind) {
        case Kind::Devices: {
            Device* live = editedDevice();
            Device* copies[] = { new Device(*live) };
            Device* lives[] = { live };
            live->setName(QStringLiteral("Edited device"));
            edit.devices(*window, *ui, 1, copies, lives);
            showsEdit = [] { return editedDevice()->getName() == QLatin1String("Edited device"); };
            break;
        }
        case Kind::Zones: {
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
            const bool monitor = !thePanel()->getBatteryMonitor();
            thePanel()->setBatteryMonitor(monitor);
            edit.panel(*ui, copy, thePanel());
            showsEdit = [monitor] { return thePanel()->getBatteryMonitor() == monitor; };
            break;
        }
        case Kind::Profile: {
            auto* copy = new SounderProfile(-1);
            copy->copyFrom(*editedProfile());
            const int tone = editedProfile()->output(0)->getTone() == 3 ? 4 : 3;
            editedProfile()->output(0)->setTone(tone);
            edit.profile(*ui, copy, editedProfile());
            showsEdit = [tone] { return editedProfile()->output(0)->getTone() == tone; };
            break;
        }
        }

        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(undoStack->index(), 1);
        QVERIFY(window->hasUnsavedChanges());
        const QUndoCommand* made = undoStack->command(0);
        QVERIFY(edit.isExpected(made));
        QVERIFY2(made->text().startsWith(edit.text), qPrintable(made->text()));
        QVERIFY(showsEdit());
        undoStack->undo();
        QVERIFY(!showsEdit());
        QCOMPARE(undoStack->index(), 0);
        undoStack->redo();
        QVERIFY(showsEdit());
        QVERIFY(recountMatchesCounters());

        undoStack->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Device::instanceCount(), devicesBefore);
        editedDevice()->setName(originalName);
    }

    // An edit of no device, an edit that changed nothing and an edit a command refuses push
    // nothing, and the copies they handed over are freed.
    void editsThatChangeNothingPushNothing()
    {
        const int devicesBefore = Device::instanceCount();
        Device* none[] = { nullptr };
        window->drag_devicesIntoAddresss(0, none, none);
        emit ui->tbl_loop1->multipleDevicesPasted(0, none, none);

        Device* live = editedDevice();
        Device* unchanged[] = { new Device(*live) };
        Device* lives[] = { live };
        emit ui->tbl_loop1->multipleDevicesDragged(1, unchanged, lives);
        QCOMPARE(Device::instanceCount(), devicesBefore);

        // A copy listed twice is freed once; a copy without its live record is freed too.
        Device* copy = new Device(*live);
        Device* twice[] = { copy, copy, new Device(*live) };
        Device* noLive[] = { nullptr, nullptr, nullptr };
        emit window->set_DevicesProperties(3, twice, noLive);
        QCOMPARE(Device::instanceCount(), devicesBefore);

        Zones* zoneCopy = new Zones(0);
        zoneCopy->copyFrom(*editedZone());
        Zones* zoneCopies[] = { zoneCopy };
        Zones* zoneLives[] = { editedZone() };
        emit window->set_ZonesProperties(1, zoneCopies, zoneLives, nullptr);

        auto* profileCopy = new SounderProfile(-1);
        profileCopy->copyFrom(*editedProfile());
        emit ui->configurations_sounderProfiles->set_SounderProfileChanges(
            profileCopy, editedProfile(), nullptr);

        QCOMPARE(undoStack->count(), 0);
        QVERIFY(!window->hasUnsavedChanges());
    }

    // A pushed edit keeps its redo entry when a later edit changes nothing.
    void anEmptyEditKeepsTheRedoEntries()
    {
        Device* live = editedDevice();
        Device* copies[] = { new Device(*live) };
        Device* lives[] = { live };
        live->setName(QStringLiteral("Kept for redo"));
        emit ui->lst_loop1->multipleDevicesDragged(1, copies, lives);
        undoStack->undo();
        Device* unchanged[] = { new Device(*live) };
        emit ui->lst_loop1->multipleDevicesDragged(1, unchanged, lives);
        QCOMPARE(undoStack->count(), 1);
        undoStack->redo();
        QCOMPARE(live->getName(), QStringLiteral("Kept for redo"));
        undoStack->clear();
        live->setName(originalName);
    }

    void undoKeysFromPopups_data()
    {
        // Those shown at a device are made when asked for.
        QTest::addColumn<PopupOf>("popupOf");
        QTest::newRow("A1 input groups") << PopupOf([](MainSpace&) { return inputGroupsPopup; });
        QTest::newRow("A3 input groups at a device")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(0); });
        QTest::newRow("A5 output groups") << PopupOf([](MainSpace&) { return outputGroupsPopup; });
        QTest::newRow("A7 output groups at a device")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(1); });
        QTest::newRow("A9 both groups at a device")
            << PopupOf([](MainSpace& w) { return w.clickedGroupPopup(2); });
        QTest::newRow("A12 undo history")
            << PopupOf([](MainSpace&) -> QObject* { return undoHistoryDialog; });
    }

    // An undo or redo key pressed in a pop-up is one step on the stack.
    void undoKeysFromPopups()
    {
        QFETCH(PopupOf, popupOf);
        QObject* popup = popupOf(*window);
        QVERIFY(popup);
        Zones* lives[] = { editedZone() };
        for (const char* name : { "First", "Second" }) {
            Zones* copy = new Zones(0);
            copy->copyFrom(*editedZone());
            Zones* copies[] = { copy };
            editedZone()->setName(QString::fromLatin1(name));
            emit window->set_ZonesProperties(1, copies, lives, nullptr);
        }
        QCOMPARE(undoStack->index(), 2);
        const auto press = [popup](const QKeySequence& keys) {
            QKeyEvent event(QEvent::KeyPress, keys[0] & ~Qt::KeyboardModifierMask,
                Qt::KeyboardModifiers(keys[0] & Qt::KeyboardModifierMask));
            if (auto* groups = qobject_cast<DiaglogDeviceGroups*>(popup))
                emit groups->signal_undoRedoKeys(&event);
            else
                emit qobject_cast<DialogUndoRedoView*>(popup)->signal_undoRedoKeys(&event);
        };
        press(QKeySequence(QKeySequence::Undo));
        QCOMPARE(undoStack->index(), 1);
        QCOMPARE(editedZone()->getName(), QStringLiteral("First"));
        press(QKeySequence(QKeySequence::Redo));
        QCOMPARE(undoStack->index(), 2);
        QCOMPARE(editedZone()->getName(), QStringLiteral("Second"));
    }

    // File/New builds a new configuration: loop 1 shows its fresh models with zero counts, and
    // the presence rows below (B1-B5) then find the connections on the new objects.
    void fileNewShowsLoopOneOnFreshObjects()
    {
        QVERIFY(!window->hasUnsavedChanges());
        // Guarded pointers: the allocator may give a new object the address of a freed one, so
        // the old objects are followed to their end rather than compared by address.
        const QPointer<Panel> oldPanel = thePanel();
        const QPointer<SounderProfile> oldFirst = sounderProfileAt(0);
        const QPointer<QAbstractItemModel> oldGrid = ui->tbl_loop1->model();
        window->screen_change(1); // loop 2 on display before File/New
        ui->actionNew->trigger();
        QTRY_VERIFY(window->wizard());
        QTRY_VERIFY(oldPanel.isNull() && oldFirst.isNull() && oldGrid.isNull());
        QVERIFY(thePanel() && sounderProfileAt(0));
        QCOMPARE(currentLoop, 0);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        QCOMPARE(ui->txt_loop_no->text(), QStringLiteral("1"));
        QCOMPARE(ui->txt_loop_population->text(), QStringLiteral("0"));
        QCOMPARE(undoStack->count(), 0);
        delete window->wizard(); // closed unapplied
    }

    // Every connection of the window is there; each disconnect takes it away, so the window is
    // built again for any test after this one.
    void everyConnectionIsPresent_data() { addPresenceRows(); }

    void everyConnectionIsPresent()
    {
        QFETCH(Presence, drop);
        connectionsDropped = true;
        QVERIFY(drop(*window, *ui));
    }
};

void TestWiring::addPresenceRows()
{
    QTest::addColumn<Presence>("drop");
    using M = MainSpace;
    using Pop = DiaglogDeviceGroups;
    using Grid = customTableView;
    using List = customListTableView;
    using Devs = customListAllDevicesView;
    using Zl = customListZoneMapView;
    using Gl = customListGroupsView;
    using Dm = customListAllDevicesModel;
    const auto row = [](const char* name, Presence p) { QTest::newRow(name) << p; };
    row("A1", [](M& w, Ui::MainSpace&) {
        return disconnects(
            inputGroupsPopup, &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("A2", [](M& w, Ui::MainSpace&) {
        return disconnects(
            inputGroupsPopup, &Pop::signal_setInputGroupInfo, &w, &M::showGroupInputInfo);
    });
    row("A3", [](M& w, Ui::MainSpace&) {
        return disconnects(
            w.clickedGroupPopup(0), &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("A4", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(0), &Pop::signal_setInputGroupInfo, &w,
            &M::showGroupInputClickedInfo);
    });
    row("A5", [](M& w, Ui::MainSpace&) {
        return disconnects(
            outputGroupsPopup, &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("A6", [](M& w, Ui::MainSpace&) {
        return disconnects(
            outputGroupsPopup, &Pop::signal_setOutputGroupInfo, &w, &M::showGroupOutputInfo);
    });
    row("A7", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(1), &Pop::signal_undoRedoKeys, &w,
            &M::mainWindowUndoRedoShortcut);
    });
    row("A8", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(1), &Pop::signal_setOutputGroupInfo, &w,
            &M::showGroupOutputClickedInfo);
    });
    row("A9", [](M& w, Ui::MainSpace&) {
        return disconnects(
            w.clickedGroupPopup(2), &Pop::signal_undoRedoKeys, &w, &M::mainWindowUndoRedoShortcut);
    });
    row("A10", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(2), &Pop::signal_setInputGroupInfo, &w,
            &M::showGroupInputBothClickedInfo);
    });
    row("A11", [](M& w, Ui::MainSpace&) {
        return disconnects(w.clickedGroupPopup(2), &Pop::signal_setOutputGroupInfo, &w,
            &M::showGroupOutputBothClickedInfo);
    });
    row("A12", [](M& w, Ui::MainSpace&) {
        return disconnects(undoHistoryDialog, &DialogUndoRedoView::signal_undoRedoKeys, &w,
            &M::mainWindowUndoRedoShortcut);
    });
    row("A13", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.wig_navigation, &Widget_navigation::screenSelected, &w, &M::screen_change);
    });
    row("A14", [](M& w, Ui::MainSpace& ui) {
        return disconnects(&w, &M::signal_changeZoneWarnings, ui.wig_navigation,
            &Widget_navigation::changeDelegateToWarning);
    });
    row("A15", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesDragged, &w, &M::drag_devicesIntoAddresss);
    });
    row("A16", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesDragged, &w, &M::drag_devicesIntoAddresss);
    });
    row("A17", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesDeleted, &w, &M::delete_devicesFromAddresses);
    });
    row("A18", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesDeleted, &w, &M::delete_devicesFromAddresses);
    });
    row("A19", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.tbl_loop1, &Grid::multipleDevicesPasted, &w, &M::paste_devicesToAddresses);
    });
    row("A20", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_loop1, &List::multipleDevicesPasted, &w, &M::paste_devicesToAddresses);
    });
    row("A21", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesProperties, &w, &M::change_devicesProperties);
    });
    row("A22", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesZones, &w, &M::change_devicesZones);
    });
    row("A23", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_DevicesGroups, &w, &M::change_devicesGroups);
    });
    row("A24", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_ZonesProperties, &w, &M::change_zonesProperties);
    });
    row("A25", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::set_GroupsProperties, &w, &M::change_groupsProperties);
    });
    row("A26", [](M& w, Ui::MainSpace&) {
        return disconnects(zoneListModel, &CustomListZonesModel::multipleDevicesDragged, &w,
            &M::drag_devicesIntoZones);
    });
    row("A27", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::multipleDevicesDragged, &w, &M::drag_devicesIntoGroups);
    });
    row("A28", [](M& w, Ui::MainSpace&) {
        return disconnects(&w, &M::updateDevicesInTreeView, &w, &M::updateTreeViewDevices);
    });
    row("A29", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.tbl_loop1, &Grid::updateUI, &w, &M::UI_updateViews);
    });
    row("A30", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_loop1, &List::updateUI, &w, &M::UI_updateViews);
    });
    row("A31", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_zoneDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("A32", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupInputAllDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("A33", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupInputAllDevices, &Devs::multipleDeviceGroupRemoved, &w,
            &M::remove_devicesFromGroup);
    });
    row("A34", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupOutputAllDevices, &Devs::updateUI, &w, &M::UI_updateViews);
    });
    row("A35", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupOutputAllDevices, &Devs::multipleDeviceGroupRemoved, &w,
            &M::remove_devicesFromGroup);
    });
    row("A36", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionNew, &QAction::triggered, &w, &M::mainMenuNewFilesDialog);
    });
    row("A37", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionOpen, &QAction::triggered, &w, &M::mainMenuOpenFilesDialog);
    });
    row("A38", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionSave, &QAction::triggered, &w, &M::mainMenuSaveFiles);
    });
    row("A39", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionSave_as, &QAction::triggered, &w, &M::mainMenuSaveasFiles);
    });
    row("A40", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionExport, &QAction::triggered, &w, &M::mainMenuExport);
    });
    row("A41", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionExit, &QAction::triggered, &w, &M::mainMenuExitDialog);
    });
    row("A42", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionUndo, &QAction::triggered, &w, &M::ViewUndoHistory);
    });
    row("A43", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionRedo, &QAction::triggered, &w, &M::ViewRedoHistory);
    });
    row("A44", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.actionArgus, &QAction::triggered, &w, &M::protocolMenuArgusSelected);
    });
    row("A45", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.actionApollo, &QAction::triggered, &w, &M::protocolMenuApolloSelected);
    });
    row("A46", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_zoneMap, &Zl::mouseClickedRow, &w, &M::showZoneInfoViews);
    });
    row("A47", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::mouseClickedRow, zoneDevicesModel, &Dm::setSelectedZone);
    });
    row("A48", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::mouseClickedRow, ui.lst_zoneDevices, &Devs::filterZoneDevices);
    });
    row("A49", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::autoSelectedRow, zoneDevicesModel, &Dm::setSelectedZone);
    });
    row("A50", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneMap, &Zl::autoSelectedRow, ui.lst_zoneDevices, &Devs::filterZoneDevices);
    });
    row("A51", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneDevices, &Devs::updateZoneScene, &w, &M::info_refresh_zoneImage);
    });
    row("A52", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_zoneDevices, &Devs::multipleDeviceZoneRemoved, &w, &M::remove_devicesFromZone);
    });
    row("A53", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_groupsAll, &Gl::mouseClickedRow, &w, &M::showGroupInfoViews);
    });
    row("A54", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, &w, &M::showFilteredGroupDevices);
    });
    row("A55", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, allDevicesModel, &Dm::setSelectedGroup);
    });
    row("A56", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, groupInputDevicesModel, &Dm::setSelectedGroup);
    });
    row("A57", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::mouseClickedRow, groupOutputDevicesModel, &Dm::setSelectedGroup);
    });
    row("A58", [](M& w, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::autoSelectedRow, &w, &M::showFilteredGroupDevices);
    });
    row("A59", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            ui.lst_groupsAll, &Gl::autoSelectedRow, allDevicesModel, &Dm::setSelectedGroup);
    });
    row("A60", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configuration_panelSettings, &Widget_Panel::set_PanelChanges, &w,
            &M::change_panelProperties);
    });
    row("A61", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configuration_repeaterSettings, &Widget_Repeater::set_PanelChanges,
            &w, &M::change_panelProperties);
    });
    row("A62", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configurations_sounderProfiles,
            &Widget_SounderProfile::set_SounderProfileChanges, &w,
            &M::change_sounderProfileProperties);
    });
    row("A63", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.configurations_sounderProfilesApollo,
            &Widget_SounderProfile_Apollo::set_SounderProfileChanges, &w,
            &M::change_sounderProfileProperties);
    });
    row("A64", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.tbl_loop1, &Grid::signal_draggedCoordinate, &w, &M::stampRoutine);
    });
    row("A65", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.lst_loop1, &List::signal_draggedCoordinate, &w, &M::stampRoutine);
    });
    row("A66", [](M&, Ui::MainSpace&) {
        return disconnects(
            loopOverlayFade, &QPropertyAnimation::finished, loopNumberOverlay, &QLabel::close);
    });
    row("A67", [](M&, Ui::MainSpace& ui) {
        return disconnects(
            progressBarFade, &QPropertyAnimation::finished, ui.progressBar, &QWidget::hide);
    });
    row("A68", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.bar_commsConnect, &serialCommsConnect::signal_serialStartConnection,
            &w, &M::CommsThreadStart);
    });
    row("A69", [](M& w, Ui::MainSpace&) {
        return disconnects(inputGroupsPopup, &QDialog::rejected, &w, &M::close_popup_inputGroup);
    });
    row("A70", [](M& w, Ui::MainSpace&) {
        return disconnects(outputGroupsPopup, &QDialog::rejected, &w, &M::close_popup_outputGroup);
    });
    row("A71", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.btn_upload, &QPushButton::released, &w, &M::slot_readFromPanel);
    });
    row("A72", [](M& w, Ui::MainSpace& ui) {
        return disconnects(ui.btn_download, &QPushButton::released, &w, &M::slot_writeToPanel);
    });
    row("B1", [](M& w, Ui::MainSpace&) {
        return disconnects(thePanel(), &Panel::update_panel_widgets, &w, &M::showPanelInfoViews);
    });
    row("B2", [](M& w, Ui::MainSpace&) {
        return disconnects(
            thePanel(), &Panel::update_panel_zone_widgets, &w, &M::showZoneWarningsInViews);
    });
    row("B3", [](M& w, Ui::MainSpace&) {
        return disconnects(
            theDeviceHandler(), &Device_handler::update, &w, &M::upload_deviceProperties);
    });
    row("B4", [](M& w, Ui::MainSpace&) {
        return disconnects(sounderProfileAt(0), &SounderProfile::update_profile_widgets, &w,
            &M::showSounderProfileInfoViews);
    });
    row("B5", [](M& w, Ui::MainSpace&) {
        return disconnects(sounderProfileAt(15), &SounderProfile::update_profile_widgets, &w,
            &M::showSounderProfileInfoViews);
    });
}

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
