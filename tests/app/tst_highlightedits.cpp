// The device panel of the real main window (Apollo, loop 1) edits exactly the devices the view
// shown highlights, and its groups pop-up shows the groups of the device the panel shows:
// - a box of the panel chosen for a selection, on the entry it already shows (the value just
//   set on the device shown), sets it on every selected device, as one undo step;
// - the pop-up's ticks, unticks, "Enable" and "Disable", and Undo and Redo of them: its ticked
//   cells are the groups of the device the panel shows, and each selected device changes in the
//   groups clicked alone;
// - an Undo pressed on the zones or the groups page: back on the loop grid, the panel shows the
//   devices highlighted there, and an edit changes them all;
// - the pop-up open over a group's member on loop 2 while loop 1 is the loop on display: after a
//   tick, its Undo and its Redo the pop-up shows the groups of that member, which the panel
//   shows, not those of the device at the same address of the loop on display.
// Judged in the whole device records, the undo stack and the pop-up's own ticked cells.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "tests/app/grouppopupclicks.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "views/customtablegroupsview.h"
#include "views/diaglogdevicegroups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int DetectorId = 101; // XO-160 without a base: input groups only
constexpr int SounderId = 402; // XA-048: a sounder with tone and volume, in output groups

// The boxes: 1.1 to 1.94 sounders, in zones 1 to 4, tones 1 to 5, profiles 1 to 3, every other
// one following its profile, all in output group 1; the one clicked first is 1.10.
constexpr int Sounders = 94;
constexpr int Picked = 9;

enum class Where { Grid, List, GroupMembers };
enum class Box { Zone, ProfileEnable, Tone, Profile };

struct BoxChoice {
    Box box;
    const char* name;
    int entry;
    std::function<void(Device&)> apply; // what the entry does to a device
};

const BoxChoice BoxChoices[] = {
    { Box::Zone, "zone 5", 4,
        [](Device& d) {
            d.releaseZoneIfPresent();
            d.setZone(4);
        } },
    { Box::ProfileEnable, "profile enable", 1, [](Device& d) { d.setEnable(true); } },
    { Box::Tone, "tone 7", 6, [](Device& d) { d.setTone(7); } },
    { Box::Profile, "sounder profile 9", 9, [](Device& d) { d.setProfile(9); } },
};

const BoxChoice& choiceOf(Box box)
{
    for (const BoxChoice& choice : BoxChoices) {
        if (choice.box == box)
            return choice;
    }
    return BoxChoices[0];
}

void holdSounders(Box box)
{
    clearAllDevices();
    for (int address = 0; address < Sounders; ++address) {
        Device* d = placeDevice(0, address, SounderId, address % 4, -1, 0);
        d->setTone(address % 5 + 1);
        d->setProfile(address % 3 + 1);
        d->setEnable(address % 2 == 0);
    }
    // The sounder profile box is open only for a device that follows its profile, the tone box
    // only for one that does not.
    deviceAt(0, Picked)->setEnable(box == Box::Profile);
    countMembersAsOpened();
}

// The pop-up: 1.1 in input group 2, 1.2 in 3 and 7, 1.3 in 1, 5 and 7, 1.4 in 4 (groups from 1;
// the bits below count from 0). 1.2 and 1.3 are selected.
void holdGroupPair()
{
    clearAllDevices();
    const QVector<int> groups[] = { { 1 }, { 2, 6 }, { 0, 4, 6 }, { 3 } };
    for (int address = 0; address < 4; ++address) {
        QBitArray bits(Dimensions::GroupCount);
        for (int group : groups[address])
            bits.setBit(group);
        placeDevice(0, address, DetectorId, 0, -1, -1)->setInputGroups(bits);
    }
    countMembersAsOpened();
}

// The pop-up on loop 2: 2.2 and 2.3 in input groups 1 and 4, and 1 and 6, listed in group 1's
// input members; 1.2, on the loop on display at the same address, in input group 2 alone.
void holdLoopTwoMembers()
{
    clearAllDevices();
    const QVector<int> groups[] = { { 0, 3 }, { 0, 5 } };
    for (int i = 0; i < 2; ++i) {
        QBitArray bits(Dimensions::GroupCount);
        for (int group : groups[i])
            bits.setBit(group);
        placeDevice(1, 1 + i, DetectorId, 0, -1, -1)->setInputGroups(bits);
    }
    placeDevice(0, 1, DetectorId, 0, 1, -1);
    countMembersAsOpened();
}

// The undo rows: 1.1 to 1.12 detectors in zones 1 to 3; those of zone 1 (1.1, 1.4, 1.7, 1.10)
// in input group 1, the others in none.
void holdTwelve()
{
    clearAllDevices();
    for (int address = 0; address < 12; ++address)
        placeDevice(0, address, DetectorId, address % 3, address % 3 == 0 ? 0 : -1, -1);
    countMembersAsOpened();
}

// The records with edit made on each device of the addresses (loop 1), then held as before by
// hold: what the window is to make of them.
DeviceRecords expectedAfter(const std::function<void()>& hold, const QVector<int>& addresses,
    const std::function<void(Device&)>& edit)
{
    hold();
    for (int address : addresses)
        edit(*deviceAt(0, unsigned(address)));
    DeviceRecords expected = copyAllDevices();
    hold();
    return expected;
}

void withInputGroups(Device& device, const QVector<int>& set, const QVector<int>& cleared)
{
    QBitArray bits = device.getInputGroups();
    for (int group : set)
        bits.setBit(group);
    for (int group : cleared)
        bits.clearBit(group);
    device.setInputGroups(bits);
}

QString groupsText(const QBitArray& bits)
{
    QStringList groups;
    for (int group = 0; group < bits.size(); ++group) {
        if (bits.testBit(group))
            groups << QString::number(group + 1);
    }
    return groups.join(QLatin1Char(','));
}

} // namespace

Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(Box)

class TestHighlightEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxChoiceReachesEverySelected_data();
    void boxChoiceReachesEverySelected();
    void popupShowsTheShownDevice_data();
    void popupShowsTheShownDevice();
    void undoOnAnotherPageReachesTheHighlight_data();
    void undoOnAnotherPageReachesTheHighlight();
    void popupFollowsAMemberOnAnotherLoop_data();
    void popupFollowsAMemberOnAnotherLoop();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    QTableView* showView(Where where);
    // A click on the device at the address of loop 1 in the view, scrolled into sight first.
    void clickDevice(QTableView* view, int address, Qt::KeyboardModifiers keys = {});
    QComboBox* boxOf(Box box) const;
    // The input groups pop-up of the panel's button, opened; its grid.
    customTableGroupsView* openInputGroups();
    void pressKeys(QKeySequence::StandardKey keys) { pressKeysWhereTyped(w(), keys); }
    // The address (loop 1, from 0) of the device the panel shows; -1 for none.
    int shownAddress() const;

    std::unique_ptr<WindowFixture> m_fixture;
};

void TestHighlightEdits::init()
{
    currentFileName.clear();
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->useSystem(System_Apollo));
}

void TestHighlightEdits::cleanup() { m_fixture.reset(); }

QTableView* TestHighlightEdits::showView(Where where)
{
    showActiveAt1280x800(w());
    QTableView* view = nullptr;
    if (where == Where::GroupMembers) {
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        [&] { QTRY_VERIFY(ui()->lst_groupsAll->isVisible()); }();
        clickListRow(ui()->lst_groupsAll, 0);
        view = ui()->lst_groupOutputAllDevices;
    } else {
        clickNavigationTab(ui()->wig_navigation, 0);
        view = where == Where::List ? static_cast<QTableView*>(ui()->lst_loop1) : ui()->tbl_loop1;
        ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(view->parentWidget()));
    }
    [&] { QTRY_VERIFY(view->isVisible()); }();
    return QTest::currentTestFailed() ? nullptr : view;
}

void TestHighlightEdits::clickDevice(QTableView* view, int address, Qt::KeyboardModifiers keys)
{
    QModelIndex index;
    if (view == ui()->tbl_loop1)
        index = loopGridCell(view->model(), address);
    else
        index = view->model()->index(address, view == ui()->lst_loop1 ? 0 : 1);
    QVERIFY(!view->isRowHidden(index.row()));
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
}

QComboBox* TestHighlightEdits::boxOf(Box box) const
{
    switch (box) {
    case Box::Zone:
        return ui()->cmb_info_deviceZone;
    case Box::ProfileEnable:
        return ui()->cmb_info_sounderProfile_Enable;
    case Box::Tone:
        return ui()->cmb_info_tone;
    case Box::Profile:
        return ui()->cmb_info_sounderProfile;
    }
    return nullptr;
}

customTableGroupsView* TestHighlightEdits::openInputGroups()
{
    return openInputGroupsOfButton(ui()->btn_deviceInputGroup, inputGroupsPopup);
}

int TestHighlightEdits::shownAddress() const
{
    if (!ui()->txt_info_deviceId->isVisible())
        return -1;
    return ui()->txt_info_deviceId->text().toInt() - 1;
}

void TestHighlightEdits::boxChoiceReachesEverySelected_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<Box>("box");
    const struct {
        Where where;
        const char* name;
    } views[] = { { Where::Grid, "loop grid" }, { Where::List, "loop list" },
        { Where::GroupMembers, "group output members" } };
    for (const auto& v : views) {
        for (const BoxChoice& choice : BoxChoices)
            QTest::addRow("%s, Ctrl+A, %s", v.name, choice.name) << v.where << choice.box;
    }
}

void TestHighlightEdits::boxChoiceReachesEverySelected()
{
    QFETCH(Where, where);
    QFETCH(Box, box);
    const BoxChoice& choice = choiceOf(box);
    const auto hold = [box] { holdSounders(box); };
    QVector<int> all;
    for (int address = 0; address < Sounders; ++address)
        all << address;
    const DeviceRecords pickedOnly = expectedAfter(hold, { Picked }, choice.apply);
    const DeviceRecords everyOne = expectedAfter(hold, all, choice.apply);
    QVERIFY(rowsDiffering(pickedOnly) != QString());

    // 1.10 clicked and the entry chosen for it: it alone takes the value, as one step.
    QTableView* view = showView(where);
    QVERIFY(view);
    CHECKED(clickDevice(view, Picked));
    QTRY_COMPARE(shownAddress(), Picked);
    QComboBox* chosen = boxOf(box);
    const int steps = undoStack->index();
    CHECKED(chooseInBox(chosen, choice.entry));
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(pickedOnly), QString());

    // Every device highlighted; the panel still shows 1.10, its box on the entry just chosen,
    // which chosen again sets it on every device highlighted.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(ui()->lbl_info_deviceTotal->text(), QString::number(Sounders));
    QCOMPARE(shownAddress(), Picked);
    QCOMPARE(chosen->currentIndex(), choice.entry);
    CHECKED(chooseInBox(chosen, choice.entry));
    QCOMPARE(undoStack->index(), steps + 2);
    QCOMPARE(rowsDiffering(everyOne), QString());
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
    // Chosen once more, the value every device already has: no step.
    CHECKED(chooseInBox(chosen, choice.entry));
    QCOMPARE(undoStack->index(), steps + 2);

    // One Undo takes back what the second choice changed.
    pressKeys(QKeySequence::Undo);
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(pickedOnly), QString());
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
}

void TestHighlightEdits::popupShowsTheShownDevice_data()
{
    QTest::addColumn<bool>("lowest"); // the device shown is 1.2, the lower address; else 1.3
    QTest::addColumn<QString>("action");
    for (bool lowest : { true, false }) {
        for (const char* action : { "tick", "untick", "Enable", "Disable", "Undo", "Redo" }) {
            QTest::addRow("%s shown, %s", lowest ? "1.2 (the lowest address)" : "1.3", action)
                << lowest << QString::fromLatin1(action);
        }
    }
}

void TestHighlightEdits::popupShowsTheShownDevice()
{
    QFETCH(bool, lowest);
    QFETCH(QString, action);
    const int shown = lowest ? 1 : 2;
    // The groups (from 0) the action gives every selected device, or takes from it: group 8 is
    // on neither, 7 on both; a group only the device shown has, one only the other one has.
    const int shownOnly = lowest ? 2 : 4;
    const int otherOnly = lowest ? 0 : 2;
    QVector<int> set, cleared;
    if (action == "tick" || action == "Redo")
        set = { 7 };
    else if (action == "untick")
        cleared = { 6 };
    else if (action == "Enable")
        set = { shownOnly, 7 };
    else if (action == "Disable")
        cleared = { otherOnly, 6 };
    const DeviceRecords expected = expectedAfter(
        holdGroupPair, { 1, 2 }, [&](Device& d) { withInputGroups(d, set, cleared); });

    QTableView* grid = showView(Where::Grid);
    QVERIFY(grid);
    CHECKED(clickDevice(grid, lowest ? 2 : 1));
    CHECKED(clickDevice(grid, shown, Qt::ShiftModifier));
    QTRY_COMPARE(shownAddress(), shown);
    QCOMPARE(ui()->lbl_info_deviceTotal->text(), QStringLiteral("2"));
    customTableGroupsView* cells = openInputGroups();
    QVERIFY(cells);
    QCOMPARE(groupsText(tickedGroups(cells)),
        groupsText(deviceAt(0, unsigned(shown))->getInputGroups()));

    const int steps = undoStack->index();
    if (action == "tick" || action == "Undo" || action == "Redo") {
        CHECKED(clickGroupCheck(cells, 7));
    } else if (action == "untick") {
        CHECKED(clickGroupCheck(cells, 6));
    } else {
        const QVector<int> chosen = action == "Enable" ? set : cleared;
        CHECKED(clickGroupCell(cells, chosen.first()));
        CHECKED(clickGroupCell(cells, chosen.last(), Qt::ControlModifier));
        CHECKED(chooseFromGroupMenu(cells, chosen.last(), action));
    }
    QCOMPARE(undoStack->index(), steps + 1);
    if (action == "Undo" || action == "Redo") {
        QTRY_VERIFY(inputGroupsPopup->isVisible());
        pressKeys(QKeySequence::Undo);
        QCOMPARE(undoStack->index(), steps);
    }
    if (action == "Redo") {
        QTRY_VERIFY(inputGroupsPopup->isVisible());
        pressKeys(QKeySequence::Redo);
        QCOMPARE(undoStack->index(), steps + 1);
    }

    // The records changed in the groups clicked alone; the panel shows the device it showed, and
    // the pop-up, open again, that device's groups.
    QCOMPARE(rowsDiffering(expected), QString());
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
    QTRY_COMPARE(shownAddress(), shown);
    QTRY_VERIFY(inputGroupsPopup->isVisible());
    QCOMPARE(groupsText(tickedGroups(inputGroupsPopup->inputGrid())),
        groupsText(deviceAt(0, unsigned(shown))->getInputGroups()));
    if (!lowest && action == "tick") {
        QVERIFY(w()->grab().save(WindowFixture::screenshotPath("highlight_popup_ticked")));
        QVERIFY(inputGroupsPopup->grab().save(
            WindowFixture::screenshotPath("highlight_popup_ticked_grid")));
    }
}

void TestHighlightEdits::undoOnAnotherPageReachesTheHighlight_data()
{
    QTest::addColumn<int>("page"); // the navigation tab on which Undo is pressed
    QTest::addColumn<QString>("edit"); // the edit undone
    for (int page : { ZonesTab, GroupsTab }) {
        for (const char* edit : { "a name", "a group tick", "a zone" }) {
            QTest::addRow("%s page, %s", page == ZonesTab ? "zones" : "groups", edit)
                << page << QString::fromLatin1(edit);
        }
    }
}

void TestHighlightEdits::undoOnAnotherPageReachesTheHighlight()
{
    QFETCH(int, page);
    QFETCH(QString, edit);
    constexpr int ZoneChosen = 7; // zone 8: none of the twelve is in it
    holdTwelve();
    QTableView* grid = showView(Where::Grid);
    QVERIFY(grid);
    // 1.2 and 1.3 highlighted, and edited together.
    CHECKED(clickDevice(grid, 1));
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTRY_COMPARE(ui()->lbl_info_deviceTotal->text(), QStringLiteral("2"));
    const DeviceRecords before = copyAllDevices();
    const int steps = undoStack->index();
    if (edit == "a name") {
        CHECKED(typeIntoBox(ui()->txt_info_deviceName, QStringLiteral("STAIRS")));
    } else if (edit == "a group tick") {
        customTableGroupsView* cells = openInputGroups();
        QVERIFY(cells);
        CHECKED(clickGroupCheck(cells, 5));
        QTest::keyClick(inputGroupsPopup->inputGrid(), Qt::Key_Escape);
        QTRY_VERIFY(!inputGroupsPopup->isVisible());
    } else {
        CHECKED(chooseInBox(ui()->cmb_info_deviceZone, 5));
    }
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(before), QStringLiteral("1 2"));

    // On the other page, a member of zone 1 or of group 1 clicked: 1.4.
    clickNavigationTab(ui()->wig_navigation, page);
    QTableView* members = page == ZonesTab ? static_cast<QTableView*>(ui()->lst_zoneDevices)
                                           : ui()->lst_groupInputAllDevices;
    QAbstractItemView* chooser = page == ZonesTab
        ? static_cast<QAbstractItemView*>(ui()->lst_zoneMap)
        : ui()->lst_groupsAll;
    QTRY_VERIFY(chooser->isVisible());
    clickListRow(chooser, 0);
    QTRY_VERIFY(members->isVisible());
    QTRY_VERIFY(!members->isRowHidden(3));
    CHECKED(clickDevice(members, 3));
    QTRY_COMPARE(shownAddress(), 3);

    pressKeys(QKeySequence::Undo);
    QCOMPARE(undoStack->index(), steps);
    QCOMPARE(rowsDiffering(before), QString());
    if (inputGroupsPopup->isVisible()) {
        QTest::keyClick(inputGroupsPopup->inputGrid(), Qt::Key_Escape);
        QTRY_VERIFY(!inputGroupsPopup->isVisible());
    }

    // Back on the loop grid with 1.2 and 1.3 highlighted: the panel shows one of them and
    // counts both, and a zone chosen there moves both.
    QTRY_VERIFY(grid->isVisible());
    QStringList highlighted;
    for (const QModelIndex& cell : grid->selectionModel()->selectedIndexes())
        highlighted << QString::number(cell.row() * 10 + cell.column() + 1);
    highlighted.sort();
    QCOMPARE(highlighted.join(QLatin1Char(' ')), QStringLiteral("2 3"));
    QTRY_COMPARE(ui()->lbl_info_deviceTotal->text(), QStringLiteral("2"));
    QVERIFY2(shownAddress() == 1 || shownAddress() == 2,
        qPrintable(QStringLiteral("the panel shows %1").arg(shownAddress() + 1)));
    const DeviceRecords undone = copyAllDevices();
    CHECKED(chooseInBox(ui()->cmb_info_deviceZone, ZoneChosen));
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(undone), QStringLiteral("1 2"));
    QCOMPARE(deviceAt(0, 1)->getZone(), ZoneChosen);
    QCOMPARE(deviceAt(0, 2)->getZone(), ZoneChosen);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
}

void TestHighlightEdits::popupFollowsAMemberOnAnotherLoop_data()
{
    QTest::addColumn<QString>("action");
    // After the Undo the groups page shows group 8, the one the step changed, of which 2.2 is no
    // member any more: nothing is highlighted there.
    for (const char* action : { "tick", "Undo, Redo" })
        QTest::addRow("%s", action) << QString::fromLatin1(action);
}

void TestHighlightEdits::popupFollowsAMemberOnAnotherLoop()
{
    QFETCH(QString, action);
    holdLoopTwoMembers();
    QVERIFY(currentLoop == 0);
    QVERIFY(showView(Where::GroupMembers));
    QTableView* members = ui()->lst_groupInputAllDevices;
    const int row = Dimensions::flatIndex(1, 1); // 2.2
    QTRY_VERIFY(!members->isRowHidden(row));
    const QModelIndex index = members->model()->index(row, 1);
    members->scrollTo(index);
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualRect(index).center());
    QTRY_COMPARE(shownAddress(), 1);
    QCOMPARE(shownDeviceLoop, 1);
    customTableGroupsView* cells = openInputGroups();
    QVERIFY(cells);
    QCOMPARE(groupsText(tickedGroups(cells)), QStringLiteral("1,4"));

    const int steps = undoStack->index();
    CHECKED(clickGroupCheck(cells, 7));
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(groupsText(deviceAt(1, 1)->getInputGroups()), QStringLiteral("1,4,8"));
    if (action != "tick") {
        QTRY_VERIFY(inputGroupsPopup->isVisible());
        pressKeys(QKeySequence::Undo);
        QCOMPARE(undoStack->index(), steps);
        QTRY_VERIFY(inputGroupsPopup->isVisible());
        pressKeys(QKeySequence::Redo);
        QCOMPARE(undoStack->index(), steps + 1);
    }

    // The panel shows 2.2, highlighted in the member list; the pop-up, still open, its groups,
    // not those of 1.2 at the same address of the loop on display.
    QTRY_COMPARE(shownDeviceLoop, 1);
    QTRY_COMPARE(shownAddress(), 1);
    QTRY_VERIFY(inputGroupsPopup->isVisible());
    QTRY_COMPARE(groupsText(tickedGroups(inputGroupsPopup->inputGrid())),
        groupsText(deviceAt(1, 1)->getInputGroups()));
    QCOMPARE(groupsText(deviceAt(0, 1)->getInputGroups()), QStringLiteral("2"));
}

QTEST_MAIN(TestHighlightEdits)
#include "tst_highlightedits.moc"
