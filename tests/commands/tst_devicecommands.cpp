// Device commands on the undo stack: each edit, pushed, undone and redone several times, leaves
// the configuration exactly in its before or after state with every zone and group counter equal
// to a fresh recount; history texts; refused edits; memory held per command.
#include "commands/commands.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"

#include <QLineEdit>
#include <QtTest>

#include "commandfixture.h"

namespace {

using Kind = DeviceCommandKind;

using Change = std::function<void(Device&)>;

// Takes the set by value, so the caller's QBitArray is untouched; returns a copy with bit g set to
// on, ready for setInputGroups or setOutputGroups. For example, withBit(groups, 12, true) leaves
// groups as it was and returns it with bit 12 on.
QBitArray withBit(QBitArray set, int g, bool on)
{
    set.setBit(g, on);
    return set;
}

// Built once, on the first call, as a detached device at (-1, -1) and returned as the same pointer
// every time after; it is never deleted. The drag rows copy it onto each target with
// assignKeepName, and the history texts expect its part, SOUNDER, and type 32 to show up.
Device* sounderTemplate()
{
    static Device* t = [] {
        auto* d = new Device(-1, -1);
        d->setZone(3); // set while empty: a template counts in no zone
        d->setTypeCode(32, 0, 0, 2);
        d->setPart("SOUNDER");
        d->setName("TEMPLATE");
        return d;
    }();
    return t;
}

// An Apollo catalogue with one two-address device: its first address links the record that
// fills the second.
constexpr int TwoAddressType = 100;
// Catalogue ids for the two rows: the first row's LinkedId points at the second.
constexpr int TwoAddressId = 501;
constexpr int FurtherAddressId = 502;

// Builds two rows of IconNo + 1 columns, so every column index up to IconNo is valid and any
// column not set stays a null QVariant. Both rows share one type code and subtype: DUAL has
// category 1 and links to DUAL+1, which has category 6 and no link.
ComponentCatalogue twoAddressCatalogue()
{
    using namespace CatalogueColumn;
    auto row = [](int id, const char* part, int category, int extra, int linked) {
        QVector<QVariant> r(IconNo + 1);
        r[Id] = id;
        r[Part] = part;
        r[Description] = QStringLiteral("two-address unit");
        // The catalogue keeps the code times 32: 100 * 32 = 3200.
        r[TypeCode] = TwoAddressType * 32;
        r[SubType] = 2;
        r[Variant] = 0;
        r[Category] = category;
        r[ExtraAddresses] = extra;
        r[LinkedId] = linked;
        return r;
    };
    return ComponentCatalogue({ row(TwoAddressId, "DUAL", 1, 1, FurtherAddressId),
        row(FurtherAddressId, "DUAL+1", 6, 1, 0) });
}

} // namespace

// Registers the kind and the change function with the meta-type system, which QTest data columns
// and QFETCH need.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Change)

class TestDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void historyTexts_data();
    void historyTexts();
    void refusedEdits_data();
    void refusedEdits();
    void oneDeviceEditHoldsTwoRecords();
    void deleteGivesTheWholeRecordBack();
    void unchangedEditIsNotPushed();
    void droppedCommandsFreeTheirCopies();
    void copyListedTwiceIsFreedOnce();
};

// Each row names a command kind, the addresses it covers and the change applied to each device
// there. "three" lists addresses out of order, and "twice" names one address two times, so repeats
// must be recorded once and still restore exactly.
void TestDeviceCommands::roundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Addresses>("addresses");
    QTest::addColumn<Change>("change");

    const Change clear = [](Device& d) { d.clear(); };
    // Copies the sounder template onto the target through assignKeepName.
    const Change dropSounder = [](Device& d) { d.assignKeepName(*sounderTemplate()); };
    const Change pasteDetector = [](Device& d) {
        // Takes the device at (0, 0) into a detached clip, then assigns the clip, as a paste from
        // a copied device would.
        Device clip(-1, -1);
        clip.copyValues(*deviceAt(0, 0));
        d.assignKeepName(clip);
    };
    const Change volumeAndName = [](Device& d) {
        d.setVolume(5);
        d.setName(d.getName() + "+");
    };
    // Releases the zone before it changes the type and the zone, so the zone counters are left
    // right when roundTrip checks them against a recount.
    const Change uploaded = [](Device& d) {
        d.releaseZoneIfPresent();
        d.setTypeCode(64, 0, 0, 2);
        d.setZone(9);
        d.setOutputGroups(withBit(d.getOutputGroups(), 12, true));
    };
    const Change addInput9
        = [](Device& d) { d.setInputGroups(withBit(d.getInputGroups(), 9, true)); };
    // Moves the device nine zones on, for example from zone 4 to 13. The old zone is released
    // first so its count drops before the new one rises.
    const Change zonePlusNine = [](Device& d) {
        const int zone = d.getZone();
        d.releaseZoneIfPresent();
        d.setZone(zone + 9);
    };
    const Change toZone0 = [](Device& d) {
        d.releaseZoneIfPresent();
        d.setZone(0);
    };
    const Change toGroup6 = [](Device& d) {
        d.setInputGroups(withBit(d.getInputGroups(), 6, true));
        d.setOutputGroups(withBit(d.getOutputGroups(), 6, true));
    };
    // Clears bit 1 in both sets, so a device that is in group 1 as an input only, or as an output
    // only, still leaves it.
    const Change outOfGroup1 = [](Device& d) {
        d.setInputGroups(withBit(d.getInputGroups(), 1, false));
        d.setOutputGroups(withBit(d.getOutputGroups(), 1, false));
    };

    const Addresses one { { 0, 0 } };
    const Addresses three { { 0, 2 }, { 0, 0 }, { 0, 1 } };
    const Addresses twice { { 0, 1 }, { 0, 1 } };
    const Addresses empties { { 3, 5 }, { 3, 6 }, { 3, 7 } };

    QTest::newRow("delete one") << Kind::Delete << one << clear;
    QTest::newRow("delete three") << Kind::Delete << three << clear;
    QTest::newRow("delete named twice") << Kind::Delete << twice << clear;
    QTest::newRow("drag onto empty") << Kind::Drag << Addresses { { 3, 100 } } << dropSounder;
    QTest::newRow("drag onto three") << Kind::Drag << empties << dropSounder;
    QTest::newRow("drag onto occupied") << Kind::Drag << Addresses { { 0, 2 } } << dropSounder;
    QTest::newRow("paste one") << Kind::Paste << Addresses { { 1, 10 } } << pasteDetector;
    QTest::newRow("paste three") << Kind::Paste << empties << pasteDetector;
    QTest::newRow("property one") << Kind::ChangeProperties << one << volumeAndName;
    QTest::newRow("property three") << Kind::ChangeProperties << three << volumeAndName;
    QTest::newRow("property named twice") << Kind::ChangeProperties << twice << volumeAndName;
    QTest::newRow("upload one") << Kind::Upload << one << uploaded;
    QTest::newRow("upload three") << Kind::Upload << three << uploaded;
    QTest::newRow("groups one") << Kind::ChangeGroups << one << addInput9;
    QTest::newRow("groups three") << Kind::ChangeGroups << three << addInput9;
    QTest::newRow("zone drop one") << Kind::DragToZones << one << zonePlusNine;
    QTest::newRow("zone drop three") << Kind::DragToZones << three << zonePlusNine;
    QTest::newRow("zone change named twice") << Kind::ChangeZones << twice << zonePlusNine;
    QTest::newRow("zone change three") << Kind::ChangeZones << three << zonePlusNine;
    QTest::newRow("zone removal three") << Kind::RemoveFromZone << three << toZone0;
    QTest::newRow("group drop one") << Kind::DragToGroups << one << toGroup6;
    QTest::newRow("group drop three") << Kind::DragToGroups << three << toGroup6;
    QTest::newRow("group removal three") << Kind::RemoveFromGroup << three << outOfGroup1;
    QTest::newRow("group removal named twice") << Kind::RemoveFromGroup << twice << outOfGroup1;
}

// The change runs through editDevices before any command exists, so before and after are fixed
// first. The command must then reproduce those exact states in both directions. The QVERIFY that
// they differ keeps a row that edits nothing from passing without testing anything.
void TestDeviceCommands::roundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(Addresses, addresses);
    QFETCH(Change, change);

    CommandFixture f;
    const QStringList before = CommandFixture::configurationState();
    DeviceEdit edit = CommandFixture::editDevices(addresses, change);
    const QStringList after = CommandFixture::configurationState();
    QVERIFY(before != after);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));

    int replaced = 0;
    // Counts the replacement notices, which only the Upload kind is expected to send when pushed.
    f.context->setReplacementNotice([&replaced] { ++replaced; });
    f.stack.push(f.makeDeviceCommand(kind, edit));
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(CommandFixture::configurationState(), after);
    // Every run of a device command resets the loop grid once: the push ran redo once. A read's
    // step, pushed with the panel's records in already, leaves the views as the engineer left
    // them meanwhile: its push only tells that the configuration was replaced.
    const bool read = kind == Kind::Upload;
    const QString run = QStringLiteral("tbl_loop1.reset()");
    QCOMPARE(f.log.count(run), read ? 0 : 1);
    QCOMPARE(replaced, read ? 1 : 0);
    // The reset count after the push is 0 for Upload and 1 otherwise. Each undo and each redo adds
    // one reset. After round r the count is pushRuns + 2 + 2r; for example, a delete in round 2
    // expects 1 + 2 + 4 = 7.
    const int pushRuns = f.log.count(run);

    for (int round = 0; round < 3; ++round) {
        f.stack.undo();
        QCOMPARE(CommandFixture::configurationState(), before);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        f.stack.redo();
        QCOMPARE(CommandFixture::configurationState(), after);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        QCOMPARE(f.log.count(run), pushRuns + 2 + 2 * round);
    }
}

// The window shows addresses from 1, so (0, 8) appears as Address 9. A range runs from the first
// listed address to the last listed one, not from the lowest to the highest. For {2, 8, 6} that is
// 3...7, and address 9 falls outside it.
void TestDeviceCommands::historyTexts_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Addresses>("addresses");
    QTest::addColumn<QString>("text");

    const Addresses one { { 0, 8 } };
    const Addresses listed { { 0, 2 }, { 0, 8 }, { 0, 6 } }; // not in address order
    const Addresses row { { 0, 4 }, { 0, 5 }, { 0, 6 } };
    // Listed first is 8 (shown as 9) and listed last is 2 again (shown as 3), so these rows expect
    // 9...3.
    const Addresses listedAgain { { 0, 8 }, { 0, 2 }, { 0, 6 }, { 0, 2 } }; // last is a repeat

    // The only text built from the device as it was: type 128, part OPTICAL.
    QTest::newRow("delete one") << Kind::Delete << one
                                << "Delete : ,128,0,0,2,OPTICAL at Address 9";
    QTest::newRow("delete several")
        << Kind::Delete << listed << "Delete : Devices at Addresses 3...7";
    QTest::newRow("drag one") << Kind::Drag << Addresses { { 0, 4 } }
                              << "Drag : ,32,0,0,2,SOUNDER to address 5";
    QTest::newRow("drag several") << Kind::Drag << row
                                  << "Drag : ,32,0,0,2,SOUNDER to addresses 5...7";
    QTest::newRow("drag several, last listed again")
        << Kind::Drag << listedAgain << "Drag : ,32,0,0,2,SOUNDER to addresses 9...3";
    QTest::newRow("paste one") << Kind::Paste << one << "Paste : ,32,0,0,2,SOUNDER at Address 9";
    QTest::newRow("paste several") << Kind::Paste << listed << "Paste : Devices at Addresses 3...7";
    QTest::newRow("property one") << Kind::ChangeProperties << one
                                  << "Change Property : ,32,0,SOUNDER at Address 9";
    QTest::newRow("property several")
        << Kind::ChangeProperties << listed << "Change Property : Devices at Addresses 3...7";
    QTest::newRow("upload one") << Kind::Upload << one
                                << "Upload Device : ,32,0,0,2,SOUNDER at Address 9";
    QTest::newRow("upload several")
        << Kind::Upload << listed << "Upload Device : Devices at Addresses 3...7";
    QTest::newRow("groups one") << Kind::ChangeGroups << one << "Grp : ,32,0,SOUNDER at Address 9";
    QTest::newRow("groups several")
        << Kind::ChangeGroups << listed << "Grp : Devices groups at 3...7";
    QTest::newRow("zone drop one")
        << Kind::DragToZones << one << "Drag :,32,0,0,2,SOUNDER to zone 5";
    QTest::newRow("zone drop several") << Kind::DragToZones << listed << "Drag : Devices to zone 5";
    QTest::newRow("zone change one")
        << Kind::ChangeZones << one << "Change Zones : ,32,0,SOUNDER at Address 9";
    QTest::newRow("zone change several")
        << Kind::ChangeZones << listed << "Change Zones : Devices at Addresses 3...7";
    QTest::newRow("zone removal one")
        << Kind::RemoveFromZone << one << "Remove Zones : ,32,0,0,2,SOUNDER at Address 9";
    QTest::newRow("zone removal several")
        << Kind::RemoveFromZone << listed << "Remove Zones : Devices at Addresses 3...7";
    // The group drop texts end at "group " with nothing after it.
    QTest::newRow("group drop one")
        << Kind::DragToGroups << one << "Drag :,32,0,0,2,SOUNDER to group ";
    QTest::newRow("group drop several")
        << Kind::DragToGroups << listed << "Drag : Devices to group ";
    QTest::newRow("group removal one")
        << Kind::RemoveFromGroup << one << "Remove Grp : ,32,0,0,2,SOUNDER at Address 9";
    QTest::newRow("group removal several")
        << Kind::RemoveFromGroup << listed << "Remove Grp : 3...7";
    // The range ends at the device listed last, even when it was listed before.
    QTest::newRow("delete several, last listed again")
        << Kind::Delete << listedAgain << "Delete : Devices at Addresses 9...3";
    QTest::newRow("group change several, last listed again")
        << Kind::ChangeGroups << listedAgain << "Grp : Devices groups at 9...3";
    QTest::newRow("group removal several, last listed again")
        << Kind::RemoveFromGroup << listedAgain << "Remove Grp : 9...3";
}

// Every command is built but never pushed, so it never runs. The unique_ptr deletes it at the end
// of the row.
void TestDeviceCommands::historyTexts()
{
    QFETCH(Kind, kind);
    QFETCH(Addresses, addresses);
    QFETCH(QString, text);

    CommandFixture f;
    for (const auto& at : addresses)
        CommandFixture::place(at.first, at.second, 128, 4, {}, {}, "OPTICAL");
    // The edit turns every listed detector into a sounder in zone index 4, Zone 5 as the window
    // names it: a one-device delete is named by what the device was, every other text by what
    // it became.
    DeviceEdit edit = CommandFixture::editDevices(addresses, [kind](Device& d) {
        // The zone is read, released, and then set back to the same value after the type change,
        // so the device ends where it started: zone index 4.
        const int zone = d.getZone();
        d.releaseZoneIfPresent();
        d.setTypeCode(32, 0, 0, 2);
        d.setZone(zone);
        d.setPart("SOUNDER");
        if (kind == Kind::Delete)
            d.clear();
    });
    std::unique_ptr<command> c(f.makeDeviceCommand(kind, edit));
    QCOMPARE(c->text(), text);
}

// Each row breaks one precondition of canRecord: a count below 1, a count above command::capacity,
// no view context, or no live devices.
void TestDeviceCommands::refusedEdits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<bool>("liveDevices");

    QTest::newRow("drop with no devices") << 0 << true << true;
    QTest::newRow("negative count") << -3 << true << true;
    QTest::newRow("above capacity") << 1001 << true << true;
    QTest::newRow("no context") << 2 << false << true;
    QTest::newRow("no live devices") << 2 << true << false;
}

// canRecord must refuse each row. The command is still made and pushed, and the push must drop it
// without running it: nothing on the stack, no view calls, and the same configuration. The final
// instance count shows every copy freed exactly once.
void TestDeviceCommands::refusedEdits()
{
    QFETCH(int, count);
    QFETCH(bool, withContext);
    QFETCH(bool, liveDevices);

    CommandFixture f;
    const int baseline = Device::instanceCount();
    DeviceEdit edit
        = CommandFixture::editDevices({ { 0, 0 }, { 0, 1 } }, [](Device& d) { d.clear(); });
    // Models live devices that are missing, with every pointer set to null.
    if (!liveDevices)
        edit.lives.fill(nullptr);
    UndoViewContext* context = withContext ? f.context.get() : nullptr;
    QVERIFY(!command::canRecord(count, edit.olds.data(), edit.lives.data(), context));

    const QStringList state = CommandFixture::configurationState();
    f.log.calls.clear();
    // Within 1...capacity the refused command still takes ownership of the old copies and frees
    // them itself. Outside that range it takes none, so the test frees them, and the instance
    // count then checks for both a leak and a double free.
    const bool ownsCopies = count >= 1 && count <= command::capacity;
    f.stack.push(new command_deleteDevicesFromAddresses(
        count, edit.olds.data(), edit.lives.data(), context));
    QCOMPARE(f.stack.count(), 0); // dropped by the push without running
    QVERIFY(f.log.calls.isEmpty());
    QCOMPARE(CommandFixture::configurationState(), state);
    if (!ownsCopies)
        CommandFixture::freeCopies(edit);
    QCOMPARE(Device::instanceCount(), baseline);
}

// Each device a command covers costs two Device instances, the copy from before and the copy from
// after. One device adds 2, and a three-device delete adds 6 more, 8 in all.
void TestDeviceCommands::oneDeviceEditHoldsTwoRecords()
{
    CommandFixture f;
    const int live = Device::instanceCount();
    DeviceEdit edit = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.setVolume(6); });
    f.stack.push(f.makeDeviceCommand(Kind::ChangeProperties, edit));
    // The copy from before the edit and the one from after it: a few kilobytes.
    QCOMPARE(Device::instanceCount() - live, 2);
    QVERIFY(2 * sizeof(Device) + sizeof(command_changeDevicesProperites) < 4096);

    DeviceEdit many = CommandFixture::editDevices(
        { { 0, 0 }, { 0, 1 }, { 0, 2 } }, [](Device& d) { d.clear(); });
    f.stack.push(f.makeDeviceCommand(Kind::Delete, many));
    QCOMPARE(Device::instanceCount() - live, 2 + 6);
}

// The installed catalogue links the device at (3, 20) to record 502 once it is given
// TwoAddressType. The delete must drop that link and undo must restore it, along with the count of
// zone 16: 1 after undo and 0 after redo.
void TestDeviceCommands::deleteGivesTheWholeRecordBack()
{
    CommandFixture f;
    installComponentCatalogues(ComponentCatalogue(), twoAddressCatalogue());
    Device* device = deviceAt(3, 20);
    device->setTypeCode(TwoAddressType, 0, 0, 2);
    device->setZone(16);
    QCOMPARE(device->getLinkedCatalogueId(), FurtherAddressId);
    const QString before = CommandFixture::deviceState(*device);

    // Deleted: no device, no link; the address keeps the zone the panel was sent.
    DeviceEdit edit = CommandFixture::editDevices({ { 3, 20 } }, [](Device& d) { d.clear(); });
    const QString after = CommandFixture::deviceState(*device);
    QCOMPARE(device->getStoredZone(), 16);
    QCOMPARE(device->getLinkedCatalogueId(), 0);

    // The push runs the first redo, which changes nothing.
    f.stack.push(f.makeDeviceCommand(Kind::Delete, edit));
    QCOMPARE(CommandFixture::deviceState(*device), after);
    for (int round = 0; round < 2; ++round) {
        f.stack.undo();
        QCOMPARE(CommandFixture::deviceState(*device), before);
        QCOMPARE(device->getLinkedCatalogueId(), FurtherAddressId);
        QCOMPARE(zoneAt(16)->getDevProp(), 1);
        f.stack.redo();
        QCOMPARE(CommandFixture::deviceState(*device), after);
        QCOMPARE(zoneAt(16)->getDevProp(), 0);
    }
    // Puts empty catalogues back, so the two-address records do not reach later tests.
    installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
}

// The first edit is pushed and then undone, so a redo is pending. A push would discard it, so
// canRedo and a count of 1 at the end show that none of the four later commands was pushed.
void TestDeviceCommands::unchangedEditIsNotPushed()
{
    CommandFixture f;
    const int baseline = Device::instanceCount();
    DeviceEdit first = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.setVolume(6); });
    command* changing = f.makeDeviceCommand(Kind::ChangeProperties, first);
    QVERIFY(changing->changesSomething());
    QVERIFY(pushIfChanging(f.stack, changing));
    f.stack.undo();
    QVERIFY(f.stack.canRedo());
    const QStringList state = CommandFixture::configurationState();

    // Edits that leave every device as it was: the volume it already has, a delete of an empty
    // address, a zone change to the zone it is in; and a command refused for want of views.
    const int volume = deviceAt(0, 1)->getVolume();
    DeviceEdit sameVolume
        = CommandFixture::editDevices({ { 0, 1 } }, [volume](Device& d) { d.setVolume(volume); });
    command* keepsVolume = f.makeDeviceCommand(Kind::ChangeProperties, sameVolume);
    DeviceEdit deleteEmpty
        = CommandFixture::editDevices({ { 3, 200 } }, [](Device& d) { d.clear(); });
    command* deletesNothing = f.makeDeviceCommand(Kind::Delete, deleteEmpty);
    DeviceEdit sameZone = CommandFixture::editDevices({ { 0, 2 } }, [](Device& d) {
        const int zone = d.getZone();
        d.releaseZoneIfPresent();
        d.setZone(zone);
    });
    command* keepsZone = f.makeDeviceCommand(Kind::ChangeZones, sameZone);
    const int otherVolume = deviceAt(1, 10)->getVolume();
    DeviceEdit refused
        = CommandFixture::editDevices({ { 1, 10 } }, [](Device& d) { d.setVolume(2); });
    // Refused because the view context is null, even though the edit set a new volume.
    command* withoutViews = new command_deleteDevicesFromAddresses(
        refused.count, refused.olds.data(), refused.lives.data(), nullptr);
    // Restores the old volume, so the configuration matches the state captured before these edits
    // and the final compare holds.
    deviceAt(1, 10)->setVolume(otherVolume);
    command* unchanged[] = { keepsVolume, deletesNothing, keepsZone, withoutViews };
    for (command* c : unchanged) {
        QVERIFY2(!c->changesSomething(), qPrintable(c->text()));
        f.log.calls.clear();
        QVERIFY(!pushIfChanging(f.stack, c));
        QVERIFY(f.log.calls.isEmpty()); // nothing ran
    }
    // The undone edit can still be redone, and nothing else is on the stack.
    QCOMPARE(f.stack.count(), 1);
    QVERIFY(f.stack.canRedo());
    QCOMPARE(CommandFixture::configurationState(), state);
    // Only the pushed edit's two copies remain, so every command not pushed has freed its copies
    // by this point.
    QCOMPARE(Device::instanceCount() - baseline, 2); // the copies of the pushed edit only
}

// Four commands of two devices each, with two copies per device, hold 4 * 2 * 2 = 16 instances.
// Pushing after two undos drops two commands, leaving 8, and adds 2 for the new one-device edit:
// 10. Clearing the stack frees them all.
void TestDeviceCommands::droppedCommandsFreeTheirCopies()
{
    CommandFixture f;
    const int live = Device::instanceCount();
    for (int i = 0; i < 4; ++i) {
        DeviceEdit edit = CommandFixture::editDevices(
            { { 0, i }, { 1, i } }, [](Device& d) { d.setVolume(6); });
        f.stack.push(f.makeDeviceCommand(Kind::ChangeProperties, edit));
    }
    QCOMPARE(Device::instanceCount() - live, 16);
    f.stack.undo();
    f.stack.undo();
    // A new edit after two undos drops the two undone commands.
    DeviceEdit edit = CommandFixture::editDevices({ { 2, 0 } }, [](Device& d) { d.setVolume(6); });
    f.stack.push(f.makeDeviceCommand(Kind::ChangeProperties, edit));
    QCOMPARE(Device::instanceCount() - live, 8 + 2);
    f.stack.clear();
    QCOMPARE(Device::instanceCount(), live);
}

// Slot 1 is given the same old and live pointers as slot 0, and the command is told there are two
// devices. deviceCount of 1 shows the repeat was merged. The count after clear shows the shared
// copy freed once, neither leaked nor freed twice.
void TestDeviceCommands::copyListedTwiceIsFreedOnce()
{
    CommandFixture f;
    const int live = Device::instanceCount();
    DeviceEdit edit = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.clear(); });
    edit.olds[1] = edit.olds[0];
    edit.lives[1] = edit.lives[0];
    f.stack.push(new command_deleteDevicesFromAddresses(
        2, edit.olds.data(), edit.lives.data(), f.context.get()));
    QCOMPARE(static_cast<const command*>(f.stack.command(0))->deviceCount(), 1);
    f.stack.undo();
    QVERIFY(!deviceAt(0, 0)->isEmpty());
    f.stack.clear();
    QCOMPARE(Device::instanceCount(), live);
}

QTEST_MAIN(TestDeviceCommands)
#include "tst_devicecommands.moc"
