// Zone, group, sounder-profile and panel property commands: round trips, what undo and redo
// leave alone, texts, the views they refresh and the copies they free.
#include "commands/commands.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "commandfixture.h"

namespace {

using ZoneChange = std::function<void(Zones&)>;
using GroupChange = std::function<void(Groups&)>;
using PanelChange = std::function<void(Panel&)>;

// Joins every compared zone field, the device count included, with '|', so that one QCOMPARE
// checks them all at once.
QString zoneState(const Zones& z)
{
    return QStringList { QString::number(z.getNum()), z.getName(), QString::number(z.getDevProp()),
        QString::number(z.getDependency()), QString::number(z.getOutputsDel()),
        QString::number(z.getDelCp()), QString::number(z.getToneProf()),
        QString::number(z.getIs()) }
        .join('|');
}

// Joins the group fields with '|', including both device counts, so undo and redo are checked
// field by field in a single compare.
QString groupState(const Groups& g)
{
    return QStringList { QString::number(g.getNum()), g.getName(),
        QString::number(g.getInpDevPop()), QString::number(g.getOutpDevPop()),
        QString::number(g.getMode()), QString::number(g.getProfile()),
        QString::number(g.getCount()), QString::number(g.getDelay()),
        QString::number(g.getFlags()) }
        .join('|');
}

// The options an undo puts back.
QString panelOptions(const Panel& p)
{
    // Only the first 33 option bytes go in, as hex, followed by one name for each of the
    // Panel::nodeCount nodes.
    QStringList s { p.getCompany(), p.getSystemName(), p.getAddress(),
        QString::number(p.getBuzzVol()), QString::number(p.getAccessLvl2()),
        QString::number(p.getDependencyMode()), QString::number(p.getNumLoops()),
        p.getDayStart().toString(Qt::ISODate), QString::number(p.network_addr),
        QString::number(p.getNetworkOptions()),
        QString(p.optionBytes().left(33).toHex()) /* without the Apollo tail */ };
    for (int node = 0; node < Panel::nodeCount; ++node)
        s << p.getPanelName(node);
    return s.join('|');
}

// What takes effect at once, and what the panel reported.
QString panelKept(const Panel& p)
{
    // The logo's cacheKey changes when a new image is converted in, so a logo that undo or redo
    // put back would show up here. The remaining fields are values set after the push that neither
    // direction may touch.
    return QStringList { QString::number(p.getLogo().cacheKey()), QString::number(p.default_logo),
        QString::number(p.network_onlin), QString::number(p.getApolloTone()),
        QString::number(p.getApolloVol()), QString::number(p.getType()),
        QString::number(p.getUid(0)), QString::number(p.getUid(1)), QString::number(p.getUid(2)),
        QString::number(p.getClock()) }
        .join('|');
}

// The profile index, then output/tone/volume for each of outputCount outputs, for example
// "4|1/5/3|…".
QString profileState(const SounderProfile& p)
{
    QStringList s { QString::number(p.getIndex()) };
    for (int k = 0; k < SounderProfile::outputCount; ++k) {
        const SounderOutput* o = p.output(k);
        s << QString("%1/%2/%3").arg(o->getOutput()).arg(o->getTone()).arg(o->getVolume());
    }
    return s.join('|');
}

// Delivers pending DeferredDelete events, so objects queued with deleteLater are destroyed before
// the QPointer checks look at them.
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

Q_DECLARE_METATYPE(ZoneChange)
Q_DECLARE_METATYPE(GroupChange)
Q_DECLARE_METATYPE(PanelChange)

class TestPropertyCommands : public QObject
{
    Q_OBJECT

private slots:
    void zoneRoundTrip_data();
    void zoneRoundTrip();
    void groupRoundTrip_data();
    void groupRoundTrip();
    void zoneListRefresh();
    void profileRoundTrip_data();
    void profileRoundTrip();
    void panelRoundTrip_data();
    void panelRoundTrip();
    void historyTexts();
    void refusedEdits();
    void copiesFreedWithTheStack();
    void unchangedEditsAreNotPushed();
};

void TestPropertyCommands::zoneRoundTrip_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<ZoneChange>("change");
    QTest::newRow("name") << 2 << ZoneChange([](Zones& z) { z.setName("KITCHEN"); });
    QTest::newRow("dependency") << 4 << ZoneChange([](Zones& z) { z.setDependency(3); });
    QTest::newRow("outputs delayed") << 0 << ZoneChange([](Zones& z) { z.setOutputsDel(true); });
    QTest::newRow("call points delayed") << 35 << ZoneChange([](Zones& z) { z.setDelCp(true); });
    QTest::newRow("tone profile") << 7 << ZoneChange([](Zones& z) { z.setToneProf(9); });
    QTest::newRow("IS") << 20 << ZoneChange([](Zones& z) { z.setIs(true); });
}

// The command takes arrays of one pointer each, the copy from before and the live zone. After
// three round trips a device is put into the zone. Undo and redo must keep both its new device
// count and the zone number rather than restore the copy's values, and the counters must still
// match a recount.
void TestPropertyCommands::zoneRoundTrip()
{
    QFETCH(int, zone);
    QFETCH(ZoneChange, change);
    CommandFixture f;
    Zones* live = zoneAt(unsigned(zone));
    auto* old = new Zones(0);
    old->copyFrom(*live);
    const QString before = zoneState(*live);
    change(*live);
    const QString after = zoneState(*live);
    QVERIFY(before != after);
    f.stack.push(
        new command_changeZonesProperties(1, &old, &live, f.context.get(), f.propertyEditor));
    QCOMPARE(zoneState(*live), after);

    for (int round = 0; round < 3; ++round) {
        f.stack.undo();
        QCOMPARE(zoneState(*live), before);
        f.stack.redo();
        QCOMPARE(zoneState(*live), after);
    }

    // A device that joins the zone later keeps being counted through undo and redo.
    Device* device = deviceAt(3, 3);
    // Gives the empty address a detector type, so that setting its zone counts it there.
    device->setTypeCode(128, 0, 0, 2);
    device->setZone(zone);
    const int devices = live->getDevProp();
    f.stack.undo();
    QCOMPARE(live->getDevProp(), devices);
    QCOMPARE(live->getNum(), zone);
    f.stack.redo();
    QCOMPARE(live->getDevProp(), devices);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
}

void TestPropertyCommands::groupRoundTrip_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<GroupChange>("change");
    QTest::newRow("name") << 1 << GroupChange([](Groups& g) { g.setName("STAIRS"); });
    QTest::newRow("mode") << 3 << GroupChange([](Groups& g) { g.setMode(4); });
    QTest::newRow("latching") << 5 << GroupChange([](Groups& g) { g.setFlags(0); });
    QTest::newRow("count") << 63 << GroupChange([](Groups& g) { g.setCount(15); });
    QTest::newRow("delay") << 0 << GroupChange([](Groups& g) { g.setDelay(240); });
    QTest::newRow("profile") << 9 << GroupChange([](Groups& g) { g.setProfile(15); });
}

// After the round trips, the refresh must select only the edited group's row, click that row,
// focus the list, and leave keyboard focus on the property editor.
void TestPropertyCommands::groupRoundTrip()
{
    QFETCH(int, group);
    QFETCH(GroupChange, change);
    CommandFixture f;
    Groups* live = groupAt(unsigned(group));
    auto* old = new Groups(0);
    old->copyFrom(*live);
    const QString before = groupState(*live);
    change(*live);
    const QString after = groupState(*live);
    f.stack.push(
        new command_changeGroupsProperties(1, &old, &live, f.context.get(), f.propertyEditor));
    for (int round = 0; round < 3; ++round) {
        f.stack.undo();
        QCOMPARE(groupState(*live), before);
        f.stack.redo();
        QCOMPARE(groupState(*live), after);
    }
    QVERIFY(recountMatchesCounters());
    // Refresh: exactly that group's row, the list focused, then the edited widget.
    QCOMPARE(f.groupsAll.selection, QSet<int> { group });
    QVERIFY(f.log.calls.contains(QString("lst_groupsAll.emitMouseClickedRow(%1)").arg(group)));
    QVERIFY(f.log.calls.contains("lst_groupsAll.focus()"));
    QCOMPARE(f.window.focusWidget(), f.propertyEditor);
}

// The edit is pushed while page 4 is showing. The page, the zone selection and the focus are then
// moved away, so that undo has to bring all three back. Its first call returns to page 4, then it
// selects and shows only zone 6, focuses the zone map and hands focus back to the editor.
void TestPropertyCommands::zoneListRefresh()
{
    CommandFixture f;
    f.navigation.index = 4;
    Zones* live = zoneAt(6);
    auto* old = new Zones(0);
    old->copyFrom(*live);
    live->setName("PLANT ROOM");
    f.stack.push(
        new command_changeZonesProperties(1, &old, &live, f.context.get(), f.propertyEditor));
    f.navigation.index = 9;
    f.zoneMap.selection = { 1, 2 };
    f.inputButton->setFocus();
    f.log.calls.clear();
    f.stack.undo();
    QCOMPARE(f.log.calls.first(), QString("wig_navigation.set_index(4)"));
    QCOMPARE(f.zoneMap.selection, QSet<int> { 6 });
    QCOMPARE(f.zoneMap.shownZone, 6);
    QCOMPARE(f.log.focus, QString("lst_zoneMap"));
    QCOMPARE(f.window.focusWidget(), f.propertyEditor);
}

// Page 6 and page 7 are the two profile tabs; -1 means no tab was current at the time of the edit.
void TestPropertyCommands::profileRoundTrip_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("page");
    QTest::newRow("first profile, Argus page") << 0 << 6;
    QTest::newRow("last profile, Apollo page") << 15 << 7;
    QTest::newRow("no tab selected") << 4 << -1;
}

void TestPropertyCommands::profileRoundTrip()
{
    QFETCH(int, profile);
    QFETCH(int, page);
    CommandFixture f;
    f.navigation.index = page;
    SounderProfile* live = sounderProfileAt(unsigned(profile));
    auto* old = new SounderProfile(-1);
    old->copyFrom(*live);
    const QString before = profileState(*live);
    // Swaps the tone between 5 and 6 and inverts output 9, so the state after differs whatever the
    // profile held before.
    live->output(3)->setTone(live->output(3)->getTone() == 5 ? 6 : 5);
    live->output(9)->setOutput(!live->output(9)->getOutput());
    const QString after = profileState(*live);
    QVERIFY(before != after);
    auto* c = new command_changeProfileInfo(old, live, f.context.get(), f.propertyEditor);
    QCOMPARE(c->text(), QString("Profile %1 Property Changed").arg(profile));
    f.stack.push(c);
    // The page moves away and two pop-ups open after the push, so the loop checks that each run
    // restores the page and closes them.
    f.navigation.index = 0;
    f.inputPopup.visible = true;
    f.bothClickedPopup.visible = true;
    for (int round = 0; round < 3; ++round) {
        f.stack.undo();
        QCOMPARE(profileState(*live), before);
        f.stack.redo();
        QCOMPARE(profileState(*live), after);
    }
    QCOMPARE(live->getIndex(), profile);
    QCOMPARE(f.navigation.index, page);
    // Both profile pages reload, whichever tab was current for the edit; the group pop-ups are
    // closed.
    const QString reload = ".undoRedoCells(" + QString::number(profile) + ")";
    // Seven reloads per page: the push's redo, plus three undos and three redos.
    QCOMPARE(f.log.count("configurations_sounderProfiles" + reload), 7);
    QCOMPARE(f.log.count("configurations_sounderProfilesApollo" + reload), 7);
    QVERIFY(!f.inputPopup.visible && !f.bothClickedPopup.visible);
    QCOMPARE(f.window.focusWidget(), f.propertyEditor);
}

void TestPropertyCommands::panelRoundTrip_data()
{
    QTest::addColumn<PanelChange>("change");
    QTest::addColumn<bool>("fresh"); // the first edit of a fresh configuration, no system name yet
    QTest::newRow("company") << PanelChange([](Panel& p) { p.setCompany("ACME FIRE"); }) << false;
    QTest::newRow("system name") << PanelChange([](Panel& p) { p.setSystemName("NORTH WING"); })
                                 << false;
    QTest::newRow("buzzer volume") << PanelChange([](Panel& p) { p.setBuzzVol(2); }) << false;
    QTest::newRow("access code") << PanelChange([](Panel& p) { p.setAccessLvl2(1234); }) << false;
    QTest::newRow("dependency") << PanelChange([](Panel& p) { p.setDependencyMode(2); }) << false;
    QTest::newRow("node name") << PanelChange([](Panel& p) { p.setPanelName(3, "EAST"); }) << false;
    QTest::newRow("network address") << PanelChange([](Panel& p) { p.network_addr = 33; }) << false;
    QTest::newRow("several") << PanelChange([](Panel& p) {
        p.setNumLoops(2);
        p.setDayStart(QDateTime(QDate(2000, 1, 1), QTime(7, 30)));
        p.setNetworkOptions(0x15);
    }) << false;
    QTest::newRow("first edit of a fresh configuration")
        << PanelChange([](Panel& p) { p.setBuzzVol(2); }) << true;
}

// The edit is pushed while page 8 is showing. Before every undo and redo the page is moved to 5
// and all five group pop-ups are opened. Each run must put back only the undoable options, reload
// once, close the pop-ups, and reload while back on page 8.
void TestPropertyCommands::panelRoundTrip()
{
    QFETCH(PanelChange, change);
    QFETCH(bool, fresh);
    CommandFixture f;
    Panel* live = thePanel();
    if (fresh)
        QCOMPARE(live->getSystemName(), QString());
    else
        live->setSystemName("MAIN BUILDING"); // as the new-panel wizard leaves it
    auto* old = new Panel;
    old->copyFrom(*live);
    const QString before = panelOptions(*live);
    change(*live);
    const QString after = panelOptions(*live);
    QVERIFY(before != after);
    QSignalSpy reloads(live, &Panel::update_panel_widgets);
    // The pages reload only once the window is back on the page of the edit.
    QVector<int> pagesAtReload;
    // The connection lives in this QObject's scope, so it ends with the test and does not reach a
    // later test's panel.
    QObject watcher;
    connect(live, &Panel::update_panel_widgets, &watcher,
        [&] { pagesAtReload << f.navigation.get_index(); });
    f.navigation.index = 8;
    f.stack.push(new command_changePanelInfo(old, live, f.context.get(), nullptr));
    QCOMPARE(reloads.count(), 1);

    // Settings outside undo change after the edit, and what the panel reports arrives.
    live->convertLogo(QImage(64, 16, QImage::Format_RGB32));
    live->default_logo = 0;
    live->network_onlin = 0x0F;
    live->setApolloTone(4);
    live->setApolloVol(3);
    live->setType(18);
    live->setUid(0, 77);
    live->setUid(2, 99);
    live->setClock(5678);
    const QString kept = panelKept(*live);

    FakeGroupPopup* popups[] = { &f.inputPopup, &f.outputPopup, &f.inputClickedPopup,
        &f.outputClickedPopup, &f.bothClickedPopup };
    for (int round = 0; round < 3; ++round) {
        for (bool undo : { true, false }) {
            f.navigation.index = 5;
            for (FakeGroupPopup* p : popups)
                p->visible = true;
            reloads.clear();
            undo ? f.stack.undo() : f.stack.redo();
            QCOMPARE(panelOptions(*live), undo ? before : after);
            QCOMPARE(panelKept(*live), kept);
            QCOMPARE(reloads.count(), 1);
            for (FakeGroupPopup* p : popups)
                QVERIFY2(!p->visible, qPrintable(p->name));
        }
    }
    // The push plus six runs make seven reloads, and each one saw page 8.
    QCOMPARE(pagesAtReload, QVector<int>(7, 8));
}

// None of these commands is pushed, and each unique_ptr deletes its command at the end of the
// scope. The profile texts carry the profile index, 0 and 12.
void TestPropertyCommands::historyTexts()
{
    CommandFixture f;
    Zones* zone = zoneAt(0);
    Zones* zoneCopy = new Zones(0);
    Groups* group = groupAt(0);
    Groups* groupCopy = new Groups(0);
    const std::unique_ptr<QUndoCommand> commands[] = {
        std::make_unique<command_changeZonesProperties>(
            1, &zoneCopy, &zone, f.context.get(), f.propertyEditor),
        std::make_unique<command_changeGroupsProperties>(
            1, &groupCopy, &group, f.context.get(), f.propertyEditor),
        std::make_unique<command_changeProfileInfo>(
            new SounderProfile(-1), sounderProfileAt(0), f.context.get(), nullptr),
        std::make_unique<command_changeProfileInfo>(
            new SounderProfile(-1), sounderProfileAt(12), f.context.get(), nullptr),
        std::make_unique<command_changePanelInfo>(new Panel, thePanel(), f.context.get(), nullptr),
    };
    QStringList texts;
    for (const auto& c : commands)
        texts << c->text();
    QCOMPARE(texts,
        (QStringList { "Zone Property changed", "Group Property changed",
            "Profile 0 Property Changed", "Profile 12 Property Changed",
            "Panel Property Changed" }));
}

void TestPropertyCommands::refusedEdits()
{
    CommandFixture f;
    Zones* zone = zoneAt(0);
    Zones* noZone = nullptr;
    Zones* zoneCopy = new Zones(0);
    // 0 and 241 are out of range for zones; a null live zone and a null context are refused too;
    // only the last call, with every argument valid, passes.
    QVERIFY(!command_changeZonesProperties::canRecord(0, &zoneCopy, &zone, f.context.get()));
    QVERIFY(!command_changeZonesProperties::canRecord(241, &zoneCopy, &zone, f.context.get()));
    QVERIFY(!command_changeZonesProperties::canRecord(1, &zoneCopy, &noZone, f.context.get()));
    QVERIFY(!command_changeZonesProperties::canRecord(1, &zoneCopy, &zone, nullptr));
    QVERIFY(command_changeZonesProperties::canRecord(1, &zoneCopy, &zone, f.context.get()));
    // 65 is out of range for groups, so the call is refused before any null array is read.
    QVERIFY(!command_changeGroupsProperties::canRecord(65, nullptr, nullptr, f.context.get()));

    // Made anyway, they are dropped by the push and free the copies they took.
    f.stack.push(
        new command_changeZonesProperties(1, &zoneCopy, &noZone, f.context.get(), nullptr));
    QPointer<SounderProfile> profileCopy = new SounderProfile(-1);
    f.stack.push(new command_changeProfileInfo(profileCopy, nullptr, f.context.get(), nullptr));
    QPointer<Panel> panelCopy = new Panel;
    f.stack.push(new command_changePanelInfo(panelCopy, thePanel(), nullptr, nullptr));
    QCOMPARE(f.stack.count(), 0);
    QVERIFY(f.log.calls.isEmpty());
    flushDeferredDeletes();
    QVERIFY(profileCopy.isNull());
    QVERIFY(panelCopy.isNull());
}

// Clearing the stack frees each command's copy once deferred deletes run, while the live profile
// and panel are still there.
void TestPropertyCommands::copiesFreedWithTheStack()
{
    CommandFixture f;
    QPointer<SounderProfile> profileCopy = new SounderProfile(-1);
    QPointer<Panel> panelCopy = new Panel;
    f.stack.push(
        new command_changeProfileInfo(profileCopy, sounderProfileAt(2), f.context.get(), nullptr));
    f.stack.push(new command_changePanelInfo(panelCopy, thePanel(), f.context.get(), nullptr));
    f.stack.clear();
    flushDeferredDeletes();
    QVERIFY(profileCopy.isNull());
    QVERIFY(panelCopy.isNull());
    QVERIFY(sounderProfileAt(2) && thePanel()); // the live records stay
}

void TestPropertyCommands::unchangedEditsAreNotPushed()
{
    // One zone, group, profile and panel edit each that changes something, then undone; the
    // same four edits again leaving every record as it was are not pushed.
    CommandFixture f;
    // Each helper copies the live record, applies the change to it, and returns an unpushed
    // command for that one record.
    auto zoneEdit = [&](const ZoneChange& change) {
        Zones* live = zoneAt(3);
        Zones* copy = new Zones(0);
        copy->copyFrom(*live);
        change(*live);
        return new command_changeZonesProperties(1, &copy, &live, f.context.get(), nullptr);
    };
    auto groupEdit = [&](const GroupChange& change) {
        Groups* live = groupAt(7);
        Groups* copy = new Groups(0);
        copy->copyFrom(*live);
        change(*live);
        return new command_changeGroupsProperties(1, &copy, &live, f.context.get(), nullptr);
    };
    auto profileEdit = [&](int tone) {
        SounderProfile* live = sounderProfileAt(4);
        auto* copy = new SounderProfile(-1);
        copy->copyFrom(*live);
        live->output(2)->setTone(tone);
        return new command_changeProfileInfo(copy, live, f.context.get(), nullptr);
    };
    auto panelEdit = [&](const PanelChange& change) {
        auto* copy = new Panel;
        copy->copyFrom(*thePanel());
        change(*thePanel());
        return new command_changePanelInfo(copy, thePanel(), f.context.get(), nullptr);
    };

    const int tone = sounderProfileAt(4)->output(2)->getTone();
    const int buzzer = thePanel()->getBuzzVol();
    auto* zone = zoneEdit([](Zones& z) { z.setName("PLANT ROOM"); });
    auto* group = groupEdit([](Groups& g) { g.setDelay(120); });
    auto* profile = profileEdit(tone + 1);
    // Switches between 1 and 2, so the volume always differs from the value it started with.
    auto* panel = panelEdit([buzzer](Panel& p) { p.setBuzzVol(buzzer == 1 ? 2 : 1); });
    QVERIFY(zone->changesSomething() && group->changesSomething());
    QVERIFY(profile->changesSomething() && panel->changesSomething());
    QVERIFY(pushIfChanging(f.stack, zone));
    QVERIFY(pushIfChanging(f.stack, group));
    QVERIFY(pushIfChanging(f.stack, profile));
    QVERIFY(pushIfChanging(f.stack, panel));
    // After four undos the index is 0 and each record is back as it was; the names and values read
    // below are the originals.
    for (int i = 0; i < 4; ++i)
        f.stack.undo();

    const QString zoneName = zoneAt(3)->getName();
    const int delay = groupAt(7)->getDelay();
    // Sets each record to the value it already holds, so the copy and the live record are equal.
    auto* sameZone = zoneEdit([&](Zones& z) { z.setName(zoneName); });
    auto* sameGroup = groupEdit([&](Groups& g) { g.setDelay(delay); });
    auto* sameProfile = profileEdit(tone);
    auto* samePanel = panelEdit([buzzer](Panel& p) { p.setBuzzVol(buzzer); });
    QVERIFY(!sameZone->changesSomething() && !sameGroup->changesSomething());
    QVERIFY(!sameProfile->changesSomething() && !samePanel->changesSomething());
    QVERIFY(!pushIfChanging(f.stack, sameZone));
    QVERIFY(!pushIfChanging(f.stack, sameGroup));
    QVERIFY(!pushIfChanging(f.stack, sameProfile));
    QVERIFY(!pushIfChanging(f.stack, samePanel));
    // Still four commands and an index of 0: pushing any of these four would have discarded the
    // pending redos.
    QCOMPARE(f.stack.count(), 4);
    QCOMPARE(f.stack.index(), 0); // all four can still be redone
    flushDeferredDeletes();
}

QTEST_MAIN(TestPropertyCommands)
#include "tst_propertycommands.moc"
