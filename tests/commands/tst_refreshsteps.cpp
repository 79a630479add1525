// What the views show after undo and redo: the page, the selections, the focus, the zone rows of
// an 18-zone panel and the group pop-ups, recorded by fake views.
#include "commands/commands.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/deviceindex.h"
#include "model/panel.h"
#include "model/zones.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include "commandfixture.h"

namespace {

// Maps a loop and address to the row DeviceIndex gives that device, so the zone and group list
// checks below follow whatever row numbering the index uses.
int row(int loop, int address) { return DeviceIndex::instance().indexOf(loop, address); }

// Collects the DeviceIndex rows of several addresses; as a QSet it holds no order, and an address
// given twice counts once, matching how the fake views record selections.
QSet<int> rows(const Addresses& addresses)
{
    QSet<int> set;
    for (const auto& at : addresses)
        set.insert(row(at.first, at.second));
    return set;
}

// Releases any zone the device holds before setting the new one; every zone move in these tests
// goes through it, including the move to zone 0 in the zone removal test.
void moveToZone(Device& d, int zone)
{
    d.releaseZoneIfPresent();
    d.setZone(zone);
}

// Takes the array by value, so the device's own groups are untouched until the caller sets the
// result; flipping bit g both adds and removes a group, and g must lie inside the array's size.
QBitArray toggled(QBitArray set, int g)
{
    set.toggleBit(g);
    return set;
}

} // namespace

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need before the
// command kinds can be used as a data column.
Q_DECLARE_METATYPE(DeviceCommandKind)

class TestRefreshSteps : public QObject
{
    Q_OBJECT

private slots:
    void returnsToThePageOfTheEdit();
    void selectsTheDevicesByTheirGroupRole();
    void zoneListFollowsTheZoneAfterTheEdit();
    void groupListReturnsToItsRow();
    void focusGoesToTheVisibleLoopView_data();
    void focusGoesToTheVisibleLoopView();
    void propertyEditKeepsWidgetAndScrollPosition_data();
    void propertyEditKeepsWidgetAndScrollPosition();
    void groupPopupsCloseUnlessKept();
    void extraZoneRowsFollowCountsAfterTheCopy_data();
    void extraZoneRowsFollowCountsAfterTheCopy();
    void groupCommandsLeaveZoneRows_data();
    void groupCommandsLeaveZoneRows();
    void groupEditReopensItsPopup_data();
    void groupEditReopensItsPopup();
    void groupPopupShowsThePanelsDevice_data();
    void groupPopupShowsThePanelsDevice();
    void groupEditOnGroupsPage_data();
    void groupEditOnGroupsPage();
    void zoneDropSelections();
    void zoneChangeSelections();
    void zoneRemovalSelections();
    void groupDropSelections();
    void groupRemovalFocus_data();
    void groupRemovalFocus();
    void nullViewsAreSkipped();
    void panelFollowsTheViewOfTheDevicesLast_data();
    void panelFollowsTheViewOfTheDevicesLast();
};

void TestRefreshSteps::returnsToThePageOfTheEdit()
{
    CommandFixture f;
    // The fixture starts on page 2, so the push's redo finds the navigation already there and must
    // not switch it.
    f.navigation.index = 2; // Loop 3
    DeviceEdit e = CommandFixture::editDevices({ { 2, 5 } }, [](Device& d) { d.clear(); });
    f.stack.push(new command_deleteDevicesFromAddresses(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    QCOMPARE(f.log.count("wig_navigation.set_index(2)"), 0); // already there

    // Moving to another page and clearing the log makes the undo's own page switch the first call
    // it records.
    f.navigation.index = 8;
    f.log.calls.clear();
    f.stack.undo();
    QCOMPARE(f.navigation.index, 2);
    // The page switches before any device is copied back and selected.
    QVERIFY(f.log.indexOf("wig_navigation.set_index(2)") == 0);
    // A positive index places the cell refresh after the page switch at index 0.
    QVERIFY(f.log.indexOf("tbl_loop1.undoRedoCells(5)") > 0);
}

void TestRefreshSteps::selectsTheDevicesByTheirGroupRole()
{
    CommandFixture f;
    // (0,0) input only, (0,1) output only, (0,2) input and output, (2,5) neither.
    const Addresses devices { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 2, 5 } };
    DeviceEdit e = CommandFixture::editDevices(devices, [](Device& d) { d.setVolume(4); });
    f.stack.push(new command_pasteDevicesAtAddresses(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    // A stale selection in the all-devices table, which the undo and the redo must each clear.
    f.allDevices.selection = { 7 };

    // The same checks run after the undo and again after the redo that follows it.
    for (bool undo : { true, false }) {
        undo ? f.stack.undo() : f.stack.redo();
        // The loop grid and list are compared by the plain addresses 0, 1, 2 and 5, while the zone
        // and group lists hold DeviceIndex rows.
        QCOMPARE(f.grid.selection, (QSet<int> { 0, 1, 2, 5 }));
        QCOMPARE(f.list.selection, (QSet<int> { 0, 1, 2, 5 }));
        QCOMPARE(f.zoneDevices.selection, rows(devices));
        // Only devices with an input role appear in the input list and only those with an output
        // role in the output list; (0,2) is in both and (2,5) in neither.
        QCOMPARE(f.groupInputs.selection, (QSet<int> { row(0, 0), row(0, 2) }));
        QCOMPARE(f.groupOutputs.selection, (QSet<int> { row(0, 1), row(0, 2) }));
        QVERIFY(f.allDevices.selection.isEmpty());
        // The highlight routine must run before the grid scrolls to the selection.
        QVERIFY(f.log.indexOf("tbl_loop1.selectionRoutine()")
            < f.log.indexOf("tbl_loop1.scrollToSelections()"));
    }
}

void TestRefreshSteps::zoneListFollowsTheZoneAfterTheEdit()
{
    CommandFixture f;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { moveToZone(d, 11); });
    f.stack.push(new command_changeDevicesProperites(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), f.propertyEditor));
    f.stack.undo();
    // The undo put the device back in zone 2, yet the zone map below still shows zone 11.
    QCOMPARE(deviceAt(0, 0)->getZone(), 2);
    // Zone 11 (the device's zone after the edit) is selected and shown, in undo as in redo.
    QCOMPARE(f.zoneMap.selection, QSet<int> { 11 });
    QCOMPARE(f.zoneMap.shownZone, 11);
}

void TestRefreshSteps::groupListReturnsToItsRow()
{
    CommandFixture f;
    // The group row current when the command is pushed is the one the undo returns to.
    f.groupsAll.current = 7;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.clear(); });
    f.stack.push(new command_deleteDevicesFromAddresses(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    // A different current row and a two-row selection, both replaced by the undo.
    f.groupsAll.current = 3;
    f.groupsAll.selection = { 3, 4 };
    f.stack.undo();
    QCOMPARE(f.groupsAll.selection, QSet<int> { 7 });
    // The log is not cleared after the push, so this count includes any emit made by the push's
    // redo as well as the undo's.
    QCOMPARE(f.log.count("lst_groupsAll.emitAutoSelectedRow(7)"), 2);
}

void TestRefreshSteps::focusGoesToTheVisibleLoopView_data()
{
    QTest::addColumn<bool>("gridVisible");
    QTest::addColumn<bool>("listVisible");
    QTest::addColumn<QString>("focus");
    // With neither loop view shown, focus still goes to the list, as the third row expects.
    QTest::newRow("loop grid tab") << true << false << "tbl_loop1";
    QTest::newRow("loop list tab") << false << true << "lst_loop1";
    QTest::newRow("another page") << false << false << "lst_loop1";
}

void TestRefreshSteps::focusGoesToTheVisibleLoopView()
{
    QFETCH(bool, gridVisible);
    QFETCH(bool, listVisible);
    QFETCH(QString, focus);
    CommandFixture f;
    f.grid.visible = gridVisible;
    f.list.visible = listVisible;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.clear(); });
    f.stack.push(new command_deleteDevicesFromAddresses(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    // Clearing both records keeps only what the undo does.
    f.log.focus.clear();
    f.log.calls.clear();
    f.stack.undo();
    QCOMPARE(f.log.focus, focus);
    // Both scroll to the devices; only the view shown draws the pictures of its highlight and
    // reports it to the panel.
    QCOMPARE(f.log.count("tbl_loop1.scrollToSelections()"), 1);
    QCOMPARE(f.log.count("lst_loop1.scrollToSelections()"), 1);
    // Each view runs its highlight routine only when it is visible, so in the third row neither
    // runs.
    QCOMPARE(f.log.count("tbl_loop1.selectionRoutine()"), gridVisible ? 1 : 0);
    QCOMPARE(f.log.count("lst_loop1.selectionRoutine()"), listVisible ? 1 : 0);
}

void TestRefreshSteps::propertyEditKeepsWidgetAndScrollPosition_data()
{
    QTest::addColumn<bool>("propertyEdit");
    QTest::newRow("property change") << true;
    QTest::newRow("delete") << false;
}

void TestRefreshSteps::propertyEditKeepsWidgetAndScrollPosition()
{
    QFETCH(bool, propertyEdit);
    CommandFixture f;
    QScrollBar* bar = f.scrollArea->verticalScrollBar();
    // The form must be tall enough for 700 to be reachable; otherwise setValue would clamp it and
    // the check after the undo could not tell the two cases apart.
    QVERIFY(bar->maximum() > 700);
    bar->setValue(700);
    const Addresses devices { { 0, 0 }, { 0, 1 } };
    if (propertyEdit) {
        DeviceEdit e = CommandFixture::editDevices(devices, [](Device& d) { d.setVolume(5); });
        f.stack.push(new command_changeDevicesProperites(
            e.count, e.olds.data(), e.lives.data(), f.context.get(), f.propertyEditor));
    } else {
        DeviceEdit e = CommandFixture::editDevices(devices, [](Device& d) { d.clear(); });
        f.stack.push(new command_deleteDevicesFromAddresses(
            e.count, e.olds.data(), e.lives.data(), f.context.get()));
    }
    // Scrolling to the top and moving focus away after the push means the undo must restore both
    // itself to pass.
    bar->setValue(0);
    f.inputButton->setFocus();
    f.stack.undo();
    // A property change brings back the scroll position and the editor's focus; a delete leaves
    // the form at the top and focus elsewhere.
    QCOMPARE(bar->value(), propertyEdit ? 700 : 0);
    QCOMPARE(f.window.focusWidget() == f.propertyEditor, propertyEdit);
}

void TestRefreshSteps::groupPopupsCloseUnlessKept()
{
    CommandFixture f;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 0 } }, [](Device& d) { d.clear(); });
    f.stack.push(new command_deleteDevicesFromAddresses(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    // All five group pop-ups are marked open, so the undo has each of them to close.
    for (FakeGroupPopup* p : { &f.inputPopup, &f.outputPopup, &f.inputClickedPopup,
             &f.outputClickedPopup, &f.bothClickedPopup })
        p->visible = true;
    f.log.calls.clear();
    f.stack.undo();
    // Keeps the closes in the order they were logged; the comparison below fixes that order.
    const QStringList closes = f.log.calls.filter(".close()");
    QCOMPARE(closes,
        (QStringList { "inputGroupsPopup.close()", "outputGroupsPopup.close()",
            "inputGroupsClickedPopup.close()", "outputGroupsClickedPopup.close()",
            "bothGroupsClickedPopup.close()" }));
    // No other call may follow the last close.
    QCOMPARE(f.log.calls.last(), closes.last()); // the last step
}

void TestRefreshSteps::extraZoneRowsFollowCountsAfterTheCopy_data()
{
    QTest::addColumn<int>("zoneCount");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("hiddenAfterRedo");
    QTest::addColumn<bool>("hiddenAfterUndo");
    // On 18 zones the warning delegate is used and zone 21's row hides once its only device has
    // left; on 36 zones no row is hidden either way.
    QTest::newRow("18-zone panel") << 18 << true << true << false;
    QTest::newRow("36-zone panel") << 36 << false << false << false;
}

void TestRefreshSteps::extraZoneRowsFollowCountsAfterTheCopy()
{
    QFETCH(int, zoneCount);
    QFETCH(bool, warning);
    QFETCH(bool, hiddenAfterRedo);
    QFETCH(bool, hiddenAfterUndo);
    CommandFixture f;
    // The panel type is set to the zone count before the fixture's devices are edited.
    thePanel()->setType(zoneCount);
    // The only device of zone 21 (row 20) moves to zone 3.
    DeviceEdit e = CommandFixture::editDevices({ { 1, 10 } }, [](Device& d) { moveToZone(d, 3); });
    f.stack.push(new command_dragNewDevicesToZones(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), thePanel(), f.zoneTable.data()));
    QCOMPARE(f.zoneMap.warningDelegate, warning);
    QCOMPARE(f.zoneMap.hiddenRows.contains(20), hiddenAfterRedo);
    // Row 19 holds no device before or after the move, so it is hidden whenever the warning
    // delegate is in use.
    QCOMPARE(f.zoneMap.hiddenRows.contains(19), warning); // empty throughout
    f.stack.undo();
    // The undo gives row 20 back its value of 1, which is what unhides its row on an 18-zone
    // panel.
    QCOMPARE(zoneAt(20)->getDevProp(), 1);
    QCOMPARE(f.zoneMap.hiddenRows.contains(20), hiddenAfterUndo); // its warning row is back
    f.stack.redo();
    QCOMPARE(f.zoneMap.hiddenRows.contains(20), hiddenAfterRedo);
}

void TestRefreshSteps::groupCommandsLeaveZoneRows_data()
{
    QTest::addColumn<bool>("removal");
    QTest::newRow("drop on a group") << false;
    QTest::newRow("removal from a group") << true;
}

void TestRefreshSteps::groupCommandsLeaveZoneRows()
{
    QFETCH(bool, removal);
    CommandFixture f;
    // An 18-zone panel is the case where zone rows could be hidden, so it shows that the group
    // commands leave them alone.
    thePanel()->setType(18);
    // The device of zone 21 (row 20) changes its output groups only.
    DeviceEdit e = CommandFixture::editDevices(
        { { 1, 10 } }, [](Device& d) { d.setOutputGroups(toggled(d.getOutputGroups(), 4)); });
    if (removal) {
        f.stack.push(new command_removeDevicesFromGroup(
            e.count, e.olds.data(), e.lives.data(), f.context.get(), 1));
    } else {
        f.stack.push(new command_dragNewDevicesToGroups(
            e.count, e.olds.data(), e.lives.data(), f.context.get()));
    }
    // The log has been kept since the push, so the checks cover the push, the undo and the redo
    // together.
    f.stack.undo();
    f.stack.redo();
    QVERIFY(f.log.calls.filter("setWarningDelegate").isEmpty());
    QVERIFY(f.zoneMap.hiddenRows.isEmpty());
}

void TestRefreshSteps::groupEditReopensItsPopup_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<bool>("buttonOrigin");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("closed");

    // Button pop-ups: x = button's x + button width / 2 - grid width / 2, y = button's y + 25.
    // Device pop-ups: x = list x + column 5 position, y = list y + row position + 30.
    const QPoint device(100 + 5 * 40, 200 + (1 * 20 - 60) + 30);
    // On the grid tab the pop-up under the button opens even when the edit did not start from it;
    // there, x = 81 / 2 - 260 / 2 = 40 - 130 = -90 from the button, in integer division.
    QTest::newRow("grid tab, input at device")
        << 0 << 0 << false << "inputGroupsPopup" << QPoint(81 / 2 - 260 / 2, 25) << 260
        << QStringList { "inputGroupsClickedPopup", "outputGroupsPopup",
               "outputGroupsClickedPopup" };
    // Group state 3 opens the output grid under its button on the grid tab: x = 90 / 2 - 260 / 2 =
    // 45 - 130 = -85.
    QTest::newRow("grid tab, both-output")
        << 0 << 3 << false << "outputGroupsPopup" << QPoint(90 / 2 - 260 / 2, 25) << 260
        << QStringList { "outputGroupsClickedPopup", "inputGroupsPopup",
               "inputGroupsClickedPopup" };
    // On the list tab an edit started from a button opens the pop-up under that button, not at the
    // device.
    QTest::newRow("list tab, from button")
        << 1 << 1 << true << "outputGroupsPopup" << QPoint(90 / 2 - 260 / 2, 25) << 260
        << QStringList { "outputGroupsClickedPopup", "inputGroupsPopup",
               "inputGroupsClickedPopup" };
    // Pop-ups at a device close the other four, the both pop-up included; the rows under a button
    // leave it out of their closes.
    QTest::newRow("list tab, input at device")
        << 1 << 0 << false << "inputGroupsClickedPopup" << device << 310
        << QStringList { "inputGroupsPopup", "outputGroupsPopup", "outputGroupsClickedPopup",
               "bothGroupsClickedPopup" };
    QTest::newRow("list tab, output at device")
        << 1 << 1 << false << "outputGroupsClickedPopup" << device << 320
        << QStringList { "outputGroupsPopup", "inputGroupsPopup", "inputGroupsClickedPopup",
               "bothGroupsClickedPopup" };
    // Group state 2 opens the both pop-up at the device, 540 wide, against 310 and 320 for the
    // single input and output pop-ups.
    QTest::newRow("list tab, both pop-up")
        << 1 << 2 << false << "bothGroupsClickedPopup" << device << 540
        << QStringList { "inputGroupsPopup", "outputGroupsPopup", "inputGroupsClickedPopup",
               "outputGroupsClickedPopup" };
}

void TestRefreshSteps::groupEditReopensItsPopup()
{
    QFETCH(int, tab);
    QFETCH(int, groupState);
    QFETCH(bool, buttonOrigin);
    QFETCH(QString, shown);
    QFETCH(QPoint, at);
    QFETCH(int, width);
    QFETCH(QStringList, closed);

    CommandFixture f;
    f.tabs->setCurrentIndex(tab);
    // The form's scroll position when the command is pushed, which the undo restores before
    // placing a pop-up under a button.
    f.scrollArea->verticalScrollBar()->setValue(300);
    DeviceEdit e = CommandFixture::editDevices(
        { { 0, 1 } }, [](Device& d) { d.setInputGroups(toggled(d.getInputGroups(), 9)); });
    // The property panel shows the device edited.
    shownDeviceLoop = 0;
    shownDeviceAddress = 1;
    f.stack.push(new command_changeDevicesGroups(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), groupState, buttonOrigin));
    // Scrolling to the top and clearing the log after the push leaves only the undo's calls and
    // proves the scroll comes back.
    f.scrollArea->verticalScrollBar()->setValue(0);
    f.log.calls.clear();
    f.stack.undo();

    FakeGroupPopup* popups[] = { &f.inputPopup, &f.outputPopup, &f.inputClickedPopup,
        &f.outputClickedPopup, &f.bothClickedPopup };
    for (FakeGroupPopup* p : popups) {
        // Exactly one pop-up, the one named in the data, ends up visible.
        QCOMPARE(p->visible, p->name == shown);
        // Each pop-up listed in the closes is closed once; the others are not closed at all.
        QCOMPARE(f.log.count(p->name + ".close()"), closed.contains(p->name) ? 1 : 0);
    }
    // Pop-ups under a button are placed relative to it, after the form scrolled back.
    QPoint expected = at;
    if (shown == "inputGroupsPopup" || shown == "outputGroupsPopup") {
        QWidget* button
            = shown == "inputGroupsPopup" ? static_cast<QWidget*>(f.inputButton) : f.outputButton;
        // Pop-ups under a button are expected at the button's global origin plus the offset from
        // the data, read after the undo has scrolled back to 300.
        expected += button->mapToGlobal(QPoint(0, 0));
        QCOMPARE(f.scrollArea->verticalScrollBar()->value(), 300);
    }
    // The logged call names the pop-up, the x, y and width derived above, and a last argument of
    // 150 in every row.
    QVERIFY(f.log.calls.contains(QString("%1.keepOnScreen(%2,%3,%4,150)")
                                     .arg(shown)
                                     .arg(expected.x())
                                     .arg(expected.y())
                                     .arg(width)));
    QVERIFY(f.log.calls.contains(shown + ".setLoopAddr(0,1)"));
    // Only an edit started at a device in the list tab scrolls the list right.
    QCOMPARE(f.log.count("lst_loop1.scrollToRight()"), tab == 1 && !buttonOrigin ? 1 : 0);
    // The row's position is read once the list has scrolled right.
    if (tab == 1 && !buttonOrigin) {
        // The scroll comes before the placement, so the position used is read after the list has
        // moved.
        QVERIFY(f.log.indexOf("lst_loop1.scrollToRight()")
            < f.log.calls.indexOf(QRegularExpression(shown + "\\.keepOnScreen.*")));
    }
    // The input grid marks group 9, the one that changed; the list is not reset, only cleared.
    QCOMPARE(f.inputPopup.markedGroup, 9);
    // The output grid marks no group, since only an input group changed.
    QCOMPARE(f.outputPopup.markedGroup, -1);
    QCOMPARE(f.log.count("lst_loop1.reset()"), 0);
    // Both group device lists select the edited device, even when only one of its roles changed.
    QCOMPARE(f.groupInputs.selection, QSet<int> { row(0, 1) }); // whatever the group role
    QCOMPARE(f.groupOutputs.selection, QSet<int> { row(0, 1) });
    QCOMPARE(f.allDevices.selection, QSet<int> { row(0, 1) });
}

// Of several devices edited, the pop-up shows the one the property panel shows, whichever came
// first, and marks the group that changed for it.
void TestRefreshSteps::groupPopupShowsThePanelsDevice_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<bool>("buttonOrigin");
    QTest::addColumn<QString>("shown");
    QTest::newRow("under the button") << 0 << 0 << true << "inputGroupsPopup";
    QTest::newRow("at the device in the list") << 1 << 0 << false << "inputGroupsClickedPopup";
}

void TestRefreshSteps::groupPopupShowsThePanelsDevice()
{
    QFETCH(int, tab);
    QFETCH(int, groupState);
    QFETCH(bool, buttonOrigin);
    QFETCH(QString, shown);
    CommandFixture f;
    f.tabs->setCurrentIndex(tab);
    // Group 10 ticked for 1.2, which had it already, and 1.3, which takes it.
    CommandFixture::place(0, 1, 160, 0, { 9 });
    CommandFixture::place(0, 2, 160, 0);
    DeviceEdit e = CommandFixture::editDevices({ { 0, 1 }, { 0, 2 } }, [](Device& d) {
        QBitArray groups = d.getInputGroups();
        groups.setBit(9);
        d.setInputGroups(groups);
    });
    // The panel shows the second device edited, not the first, and the pop-up must show that one.
    shownDeviceLoop = 0;
    shownDeviceAddress = 2;
    f.stack.push(new command_changeDevicesGroups(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), groupState, buttonOrigin));
    for (bool undo : { true, false }) {
        f.log.calls.clear();
        // Resetting the mark on each pass means the undo and the redo must each set group 9 again.
        f.inputPopup.markedGroup = -1;
        undo ? f.stack.undo() : f.stack.redo();
        QVERIFY(f.log.calls.contains(shown + ".setLoopAddr(0,2)"));
        QVERIFY(!f.log.calls.contains(shown + ".setLoopAddr(0,1)"));
        QCOMPARE(f.inputPopup.markedGroup, 9);
    }
}

void TestRefreshSteps::groupEditOnGroupsPage_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("popupOpen");
    QTest::newRow("device added to group 9") << true << true;
    QTest::newRow("device removed from group 1") << false << false;
}

void TestRefreshSteps::groupEditOnGroupsPage()
{
    QFETCH(bool, adding);
    QFETCH(bool, popupOpen);
    CommandFixture f;
    f.navigation.index = 5;
    // The toggle adds group 9 to devices that lack it, or takes group 1 from devices that hold it,
    // as the row names say.
    const int group = adding ? 9 : 1;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 0 }, { 0, 2 } },
        [group](Device& d) { d.setInputGroups(toggled(d.getInputGroups(), group)); });
    f.stack.push(new command_changeDevicesGroups(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), 0, true));
    for (bool undo : { true, false }) {
        f.log.calls.clear();
        undo ? f.stack.undo() : f.stack.redo();
        QCOMPARE(f.inputPopup.visible, popupOpen);
        // The group list selects the group edited whether devices joined or left it.
        QVERIFY(f.groupsAll.selection.contains(group));
        QCOMPARE(f.groupInputs.selection, (QSet<int> { row(0, 0), row(0, 2) }));
        QCOMPARE(f.groupOutputs.selection, (QSet<int> { row(0, 0), row(0, 2) }));
        // Only a device that joined the group brings its group device lists into view.
        for (const QString list : { "lst_groupInputAllDevices", "lst_groupOutputAllDevices" }) {
            QCOMPARE(f.log.count(list + ".selectionRoutine()"), popupOpen ? 1 : 0);
            QCOMPARE(f.log.count(list + ".scrollToSelections()"), popupOpen ? 1 : 0);
        }
        for (const FakeGroupPopup* p : { &f.inputPopup, &f.outputPopup, &f.inputClickedPopup,
                 &f.outputClickedPopup, &f.bothClickedPopup })
            QCOMPARE(p->visible, popupOpen && p == &f.inputPopup);
        // Scrolling the group list to its selection is the last step of each undo and redo.
        QCOMPARE(f.log.calls.last(), QString("lst_groupsAll.scrollToSelections()"));
    }
}

void TestRefreshSteps::zoneDropSelections()
{
    CommandFixture f;
    const Addresses devices { { 0, 0 }, { 2, 5 } };
    DeviceEdit e = CommandFixture::editDevices(devices, [](Device& d) { moveToZone(d, 4); });
    f.stack.push(new command_dragNewDevicesToZones(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), thePanel(), f.zoneTable.data()));
    // After the push, the dropped devices are selected in the zone's device list.
    QCOMPARE(f.zoneDevices.selection, rows(devices));
    f.stack.undo();
    // After the undo, the zone shown is still the one the devices were dropped on, though they
    // have left it.
    QCOMPARE(f.zoneMap.selection, QSet<int> { 4 }); // the zone they had been dropped on
    QCOMPARE(f.zoneMap.shownZone, 4);
    QCOMPARE(f.allDevices.selection, rows(devices));
    // The devices now sit in the all-devices table and no longer in the zone's list.
    QVERIFY(f.zoneDevices.selection.isEmpty());
    QCOMPARE(f.log.focus, QString("lst_zoneMap"));
    f.stack.redo();
    QCOMPARE(f.zoneDevices.selection, rows(devices));
    QCOMPARE(f.allDevices.selection, rows(devices));
}

void TestRefreshSteps::zoneChangeSelections()
{
    CommandFixture f;
    DeviceEdit e = CommandFixture::editDevices({ { 0, 2 } }, [](Device& d) { moveToZone(d, 15); });
    // Zone commands take the property editor and zone table as well, so the undo can return focus
    // to the editor.
    f.stack.push(new command_changeDevicesZones(e.count, e.olds.data(), e.lives.data(),
        f.context.get(), f.propertyEditor, thePanel(), f.zoneTable.data()));
    // Moving focus to the input button after the push makes the editor's focus after the undo a
    // real restore.
    f.inputButton->setFocus();
    f.stack.undo();
    // Undo reports zone 4, the device's zone before the edit, and redo reports zone 15.
    QVERIFY(f.log.calls.contains("lst_zoneMap.zoneChanged(4)")); // the zone they return to
    QVERIFY(f.zoneMap.selection.contains(4));
    QCOMPARE(f.zoneDevices.selection, QSet<int> { row(0, 2) });
    QCOMPARE(f.window.focusWidget(), f.propertyEditor);
    f.stack.redo();
    QVERIFY(f.log.calls.contains("lst_zoneMap.zoneChanged(15)"));
    QVERIFY(f.zoneMap.selection.contains(15));
}

void TestRefreshSteps::zoneRemovalSelections()
{
    CommandFixture f;
    const Addresses devices { { 0, 0 }, { 0, 1 } };
    // Moving to zone 0 takes the devices out of their zone without putting them in another.
    DeviceEdit e = CommandFixture::editDevices(devices, [](Device& d) { moveToZone(d, 0); });
    f.stack.push(new command_removeDevicesFromZone(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), thePanel(), f.zoneTable.data()));
    // Redo (the push): the rows in the all-devices table only, focus on the zone list.
    QCOMPARE(f.allDevices.selection, rows(devices));
    QVERIFY(f.zoneDevices.selection.isEmpty());
    QCOMPARE(f.log.focus, QString("lst_zoneMap"));
    f.stack.undo();
    // The undo reports zone 2, where the devices return, selects them in that zone's list and
    // focuses that list.
    QVERIFY(f.log.calls.contains("lst_zoneMap.zoneChanged(2)"));
    QCOMPARE(f.zoneDevices.selection, rows(devices));
    QCOMPARE(f.log.focus, QString("lst_zoneDevices"));
}

void TestRefreshSteps::groupDropSelections()
{
    CommandFixture f;
    const Addresses devices { { 0, 0 }, { 0, 1 } };
    DeviceEdit e = CommandFixture::editDevices(
        devices, [](Device& d) { d.setOutputGroups(toggled(d.getOutputGroups(), 6)); });
    f.stack.push(new command_dragNewDevicesToGroups(
        e.count, e.olds.data(), e.lives.data(), f.context.get()));
    for (bool undo : { true, false }) {
        undo ? f.stack.undo() : f.stack.redo();
        QCOMPARE(f.groupsAll.selection, QSet<int> { 6 });
        // Both group device lists select the devices, though only their output groups changed.
        QCOMPARE(f.groupInputs.selection, rows(devices));
        QCOMPARE(f.groupOutputs.selection, rows(devices));
        QCOMPARE(f.allDevices.selection, rows(devices));
        QCOMPARE(f.log.focus, QString("lst_groupsAll"));
    }
}

void TestRefreshSteps::groupRemovalFocus_data()
{
    QTest::addColumn<int>("groupType");
    QTest::addColumn<QString>("undoFocus");
    // Group type 0 sends the undo's focus to the input device list and 1 to the output one.
    QTest::newRow("from the input list") << 0 << "lst_groupInputAllDevices";
    QTest::newRow("from the output list") << 1 << "lst_groupOutputAllDevices";
}

void TestRefreshSteps::groupRemovalFocus()
{
    QFETCH(int, groupType);
    QFETCH(QString, undoFocus);
    CommandFixture f;
    DeviceEdit e = CommandFixture::editDevices(
        { { 0, 1 } }, [](Device& d) { d.setOutputGroups(toggled(d.getOutputGroups(), 5)); });
    f.stack.push(new command_removeDevicesFromGroup(
        e.count, e.olds.data(), e.lives.data(), f.context.get(), groupType));
    // After the push's redo, focus is in the loop grid, not a group list.
    QCOMPARE(f.log.focus, QString("tbl_loop1")); // redo leaves the loop view's focus
    f.stack.undo();
    QCOMPARE(f.log.focus, undoFocus);
    // The undo selects group 5, whose bit was toggled, whichever list it focuses.
    QCOMPARE(f.groupsAll.selection, QSet<int> { 5 });
}

void TestRefreshSteps::nullViewsAreSkipped()
{
    CommandFixture f;
    // A context of 21 null views, so no fake view can be reached from these commands.
    UndoViewContext bare(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    // Taken before either edit, so the two undos below must bring the configuration back to
    // exactly this state.
    const QStringList before = CommandFixture::configurationState();
    DeviceEdit a = CommandFixture::editDevices(
        { { 0, 0 } }, [](Device& d) { d.setInputGroups(toggled(d.getInputGroups(), 2)); });
    f.stack.push(
        new command_changeDevicesGroups(a.count, a.olds.data(), a.lives.data(), &bare, 2, false));
    DeviceEdit b = CommandFixture::editDevices({ { 0, 1 } }, [](Device& d) { moveToZone(d, 9); });
    // Besides the bare context, the zone command also gets no property editor and no zone table.
    f.stack.push(new command_changeDevicesZones(
        b.count, b.olds.data(), b.lives.data(), &bare, nullptr, thePanel(), nullptr));
    f.stack.undo();
    f.stack.undo();
    QCOMPARE(CommandFixture::configurationState(), before);
    // With every view null, the commands log nothing, while the data is still restored.
    QVERIFY(f.log.calls.isEmpty());
}

void TestRefreshSteps::panelFollowsTheViewOfTheDevicesLast_data()
{
    QTest::addColumn<DeviceCommandKind>("kind");
    using Kind = DeviceCommandKind;
    // One row per command kind; each name is a test row label and the kind is built by the
    // fixture's factory.
    const std::pair<const char*, Kind> kinds[] = { { "delete", Kind::Delete },
        { "drag", Kind::Drag }, { "paste", Kind::Paste }, { "property", Kind::ChangeProperties },
        { "read", Kind::Upload }, { "groups", Kind::ChangeGroups },
        { "drop on a zone", Kind::DragToZones }, { "zone", Kind::ChangeZones },
        { "removal from a zone", Kind::RemoveFromZone }, { "drop on a group", Kind::DragToGroups },
        { "removal from a group", Kind::RemoveFromGroup } };
    for (const auto& kind : kinds)
        QTest::newRow(kind.first) << kind.second;
}

void TestRefreshSteps::panelFollowsTheViewOfTheDevicesLast()
{
    QFETCH(DeviceCommandKind, kind);
    CommandFixture f;
    // Logging the replacement notice lets its place among the calls be compared with the panel's
    // follow records.
    f.context->setReplacementNotice([&f] { f.log.add("configurationReplaced"); });
    // Both devices get a new name and a toggled input group 6, so each command kind changes
    // something on both.
    DeviceEdit e = CommandFixture::editDevices({ { 0, 2 }, { 1, 10 } }, [](Device& d) {
        d.setName(QStringLiteral("EDITED"));
        QBitArray groups = d.getInputGroups();
        groups.toggleBit(6);
        d.setInputGroups(groups);
    });
    f.stack.push(f.makeDeviceCommand(kind, e));
    // QString::arg fills the lowest marker first, so the two rows take %1 and %2 and %3 is left
    // for the mode; with rows 2 and 40 this gives "follow(2 40,%3)", and the line below turns it
    // into "follow(2 40,show)".
    const QString follow = QStringLiteral("follow(%1 %2,%3)").arg(row(0, 2)).arg(row(1, 10));
    for (bool undo : { true, false }) {
        f.log.calls.clear();
        // The panel's recorders are cleared with the log, so each pass counts its own follows and
        // their positions.
        f.infoPanel.follows.clear();
        f.infoPanel.followedAt.clear();
        undo ? f.stack.undo() : f.stack.redo();
        // Once the base steps have selected the devices (the loop views scrolled to them), and
        // again once every view highlights what it will, the view shown that holds the devices
        // is followed, and the panel shows it. A read's step has it chosen before the window
        // redraws from the records (which keeps that member list), then shown. The group
        // command's own steps follow it once, at their end.
        const QStringList& calls = f.log.calls;
        // The last list scroll marks the end of the base steps; the first follow must come right
        // after it.
        const int scrolled = calls.lastIndexOf("lst_loop1.scrollToSelections()");
        QVERIFY(scrolled >= 0);
        const QString shown = follow.arg("show");
        if (kind == DeviceCommandKind::Upload) {
            // A read is followed three times: shown, chosen for later, then shown again.
            QCOMPARE(f.infoPanel.follows, (QStringList { shown, follow.arg("later"), shown }));
            const int told = calls.indexOf("configurationReplaced");
            // The replacement notice is the last logged call; the later follow is recorded at its
            // position and the final show just after it.
            QCOMPARE(told, calls.size() - 1);
            QCOMPARE(f.infoPanel.followedAt.mid(1), (QVector<int> { told, told + 1 }));
        } else if (kind == DeviceCommandKind::ChangeGroups) {
            // The group command follows only once, at the end of its own steps.
            QCOMPARE(f.infoPanel.follows, QStringList { shown });
        } else {
            QCOMPARE(f.infoPanel.follows, (QStringList { shown, shown }));
        }
        if (kind != DeviceCommandKind::ChangeGroups)
            QCOMPARE(f.infoPanel.followedAt.first(), scrolled + 1);
        // The last follow comes after every logged call.
        QCOMPARE(f.infoPanel.followedAt.last(), int(calls.size()));
        QVERIFY(f.infoPanel.holds > 0);
        // Every hold on the panel is matched by a release.
        QCOMPARE(f.infoPanel.holds, f.infoPanel.releases);
    }
}

// Creates the application object and runs every slot above with its data rows; the moc include
// supplies the meta-object for a Q_OBJECT class declared in this source file.
QTEST_MAIN(TestRefreshSteps)
#include "tst_refreshsteps.moc"
