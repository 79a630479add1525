// A device panel edit of several devices selected in the real main window (Apollo, loop 1): the
// panel shows a configured device of the selection, never an empty address; a tick or untick in
// a groups pop-up changes that one group on each selected device and keeps the others; a zone
// chosen goes to every device and stays in the zone box; one Undo takes the edit back. Compared
// in the whole records and in the project file Save as writes.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/grouppopupclicks.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "views/customtablegroupsview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>
#include <vector>

#include "ui_mainspace.h"

namespace {

// Apollo catalogue entries.
constexpr int OpticalId = 101; // XO-160: a detector; with its sounder base it joins output groups
constexpr int MainsUnitId = 307; // XU-067: joins input and output groups
constexpr int SounderBase = 1;
constexpr int DevicesOnLoop = 96; // 1.1 to 1.96
constexpr int Group6 = 5; // group 6, counted from 0
constexpr int Zone36 = 35;

enum class Pick {
    EmptyNeighbour, // 1.96 clicked, Shift+Right onto the empty 1.97
    EmptyNeighbourInList, // the same in the loop list: 1.96 clicked, Shift+Down
    WholeLoop, // 1.1 clicked, Ctrl+A: 96 detectors of one type
    TwoDevices, // 1.2 clicked, Shift+Right onto 1.3
};
enum class Edit { TickInput6, TickOutput6, UntickShown, Zone36 };

QBitArray bitsOf(std::initializer_list<int> groups)
{
    QBitArray bits(Dimensions::GroupCount);
    for (int group : groups)
        bits.setBit(group);
    return bits;
}

// The lowest group of bits, -1 for none.
int firstGroup(const QBitArray& bits)
{
    for (int group = 0; group < bits.size(); ++group) {
        if (bits.testBit(group))
            return group;
    }
    return -1;
}

Device* placeOn(
    int address, int catalogueId, int zone, const QBitArray& inputs, const QBitArray& outputs)
{
    Device* device = placeDevice(0, address, catalogueId, zone, -1, -1);
    if (catalogueId == OpticalId)
        device->setBase(SounderBase);
    device->setInputGroups(inputs);
    device->setOutputGroups(outputs);
    return device;
}

// Loop 1: 1.1 to 1.96 optical detectors with their sounder bases, each in groups of its own
// (1.1 in input groups 1 and 5, 1.2 in 2, 1.3 in 3, ...; output groups from 9 on), in zones 1 to
// 4; with the empty neighbour, 1.96 is an XU-067 in input group 4 and output groups 1 and 2.
void holdLoop(Pick pick)
{
    clearAllDevices();
    for (int address = 0; address < DevicesOnLoop; ++address) {
        const int own = address % 8;
        const QBitArray inputs = own == 0 ? bitsOf({ 0, 4 }) : bitsOf({ own });
        placeOn(address, OpticalId, address % 4, inputs, bitsOf({ 8 + own }));
    }
    if (pick == Pick::EmptyNeighbour || pick == Pick::EmptyNeighbourInList)
        placeOn(DevicesOnLoop - 1, MainsUnitId, 2, bitsOf({ 3 }), bitsOf({ 0, 1 }));
    countMembersAsOpened();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Pick)
Q_DECLARE_METATYPE(Edit)

class TestMultiSelectionEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editKeepsWhatWasNotTouched_data();
    void editKeepsWhatWasNotTouched();
    void controlOneDeviceTicked();
    void controlNameTypedForTwoDevices();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The Apollo project of the pick on loop 1, the window shown on its loop grid.
    // The project on loop 1, the window shown on its loop grid, or on its loop list.
    QTableView* showLoopView(bool list = false);
    void clickAddress(QTableView* view, int address, Qt::KeyboardModifiers keys = {});
    // The panel shows the configured device at one of addresses, its zone in the zone box and
    // the number of its input groups on the group button.
    void checkPanelShows(const QVector<int>& addresses, const char* when);
    // Group (from 0) ticked or unticked in the input or output pop-up of the panel's button; the
    // pop-up closed with Escape.
    void clickGroupInPopup(bool input, int group);
    void chooseZone(int zone);
    void saveAs(const QString& name);
    void pressKeys(QKeySequence::StandardKey keys) { pressKeysWhereTyped(w(), keys); }

    std::unique_ptr<WindowFixture> m_fixture;
    QTemporaryDir m_dir;
};

void TestMultiSelectionEdits::init()
{
    currentFileName.clear();
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->useSystem(System_Apollo));
}

void TestMultiSelectionEdits::cleanup() { m_fixture.reset(); }

QTableView* TestMultiSelectionEdits::showLoopView(bool list)
{
    showActiveAt1280x800(w());
    clickNavigationTab(ui()->wig_navigation, 0);
    QTableView* view = list ? static_cast<QTableView*>(ui()->lst_loop1) : ui()->tbl_loop1;
    ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(view->parentWidget()));
    [&] { QTRY_VERIFY(view->isVisible()); }();
    return QTest::currentTestFailed() ? nullptr : view;
}

void TestMultiSelectionEdits::clickAddress(
    QTableView* view, int address, Qt::KeyboardModifiers keys)
{
    const QModelIndex cell = view == ui()->tbl_loop1 ? loopGridCell(view->model(), address)
                                                     : view->model()->index(address, 0);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(cell).center());
}

void TestMultiSelectionEdits::checkPanelShows(const QVector<int>& addresses, const char* when)
{
    QTRY_VERIFY2(ui()->txt_info_deviceId->isVisible(), when);
    const int address = ui()->txt_info_deviceId->text().toInt() - 1;
    QVERIFY2(addresses.contains(address),
        qPrintable(
            QStringLiteral("%1: address %2 shown").arg(QLatin1String(when)).arg(address + 1)));
    const Device* device = deviceAt(0, unsigned(address));
    QVERIFY2(!device->isEmpty(), when);
    QVERIFY2(ui()->txt_info_deviceName->text() == device->getName(), when);
    QVERIFY2(ui()->cmb_info_deviceZone->currentIndex() == device->getZone(), when);
    if (ui()->btn_deviceInputGroup->isVisible()) {
        QVERIFY2(ui()->btn_deviceInputGroup->text() == QString::number(device->countInputGroups()),
            when);
    }
}

void TestMultiSelectionEdits::clickGroupInPopup(bool input, int group)
{
    QPushButton* button = input ? ui()->btn_deviceInputGroup : ui()->btn_deviceOutputGroup;
    DiaglogDeviceGroups* popup = input ? inputGroupsPopup : outputGroupsPopup;
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    customTableGroupsView* cells = input ? popup->inputGrid() : popup->outputGrid();
    CHECKED(clickGroupCheck(cells, group));
    QTest::keyClick(cells, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
}

void TestMultiSelectionEdits::chooseZone(int zone) { chooseInBox(ui()->cmb_info_deviceZone, zone); }

void TestMultiSelectionEdits::saveAs(const QString& name)
{
    m_fixture->dialogs.files.enqueue(path(name));
    ui()->actionSave_as->trigger();
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(QFile::exists(path(name)));
}

void TestMultiSelectionEdits::editKeepsWhatWasNotTouched_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("shown"); // the address the panel shows, from 0
    const struct {
        Pick pick;
        const char* name;
        int shown;
    } picks[] = {
        // The current address is empty: the configured one before it.
        { Pick::EmptyNeighbour, "1.96 with the empty 1.97", DevicesOnLoop - 1 },
        // Ctrl+A leaves the current address on 1.1.
        { Pick::WholeLoop, "Ctrl+A on a loop of one type", 0 },
        { Pick::TwoDevices, "1.2 and 1.3 in different groups", 2 },
    };
    const struct {
        Edit edit;
        const char* name;
    } edits[] = { { Edit::TickInput6, "tick input 6" }, { Edit::TickOutput6, "tick output 6" },
        { Edit::UntickShown, "untick an input group shown ticked" }, { Edit::Zone36, "zone 36" } };
    for (const auto& p : picks) {
        for (const auto& e : edits)
            QTest::addRow("%s, %s", p.name, e.name) << p.pick << e.edit << p.shown;
    }
    for (Edit edit : { Edit::TickInput6, Edit::Zone36 }) {
        QTest::addRow("loop list, 1.96 with the empty 1.97, %s",
            edit == Edit::Zone36 ? "zone 36" : "tick input 6")
            << Pick::EmptyNeighbourInList << edit << DevicesOnLoop - 1;
    }
}

void TestMultiSelectionEdits::editKeepsWhatWasNotTouched()
{
    QFETCH(Pick, pick);
    QFETCH(Edit, edit);
    QFETCH(int, shown);
    QVector<int> selected; // addresses on loop 1
    switch (pick) {
    case Pick::EmptyNeighbour:
    case Pick::EmptyNeighbourInList:
        selected = { DevicesOnLoop - 1, DevicesOnLoop };
        break;
    case Pick::WholeLoop:
        for (int address = 0; address < Dimensions::AddressesPerLoop; ++address)
            selected << address;
        break;
    case Pick::TwoDevices:
        selected = { 1, 2 };
        break;
    }

    // The edit as the engineer means it, made here device by device: that one group, or the
    // zone, on each configured device selected that takes it; everything else as it was.
    holdLoop(pick);
    const DeviceRecords before = copyAllDevices();
    const int shownFirstInput = firstGroup(deviceAt(0, unsigned(shown))->getInputGroups());
    QVERIFY(shownFirstInput >= 0);
    for (int address : qAsConst(selected)) {
        Device* device = deviceAt(0, unsigned(address));
        if (device->isEmpty())
            continue;
        QBitArray inputs = device->getInputGroups();
        QBitArray outputs = device->getOutputGroups();
        switch (edit) {
        case Edit::TickInput6:
            inputs.setBit(Group6);
            break;
        case Edit::TickOutput6:
            outputs.setBit(Group6);
            break;
        case Edit::UntickShown:
            inputs.clearBit(shownFirstInput);
            break;
        case Edit::Zone36:
            device->releaseZoneIfPresent();
            device->setZone(Zone36);
            break;
        }
        if (device->takesInputGroups())
            device->setInputGroups(inputs);
        if (device->takesOutputGroups())
            device->setOutputGroups(outputs);
    }
    CHECKED(saveAs(QStringLiteral("expected.vesk")));
    const DeviceRecords expected = copyAllDevices();
    QVERIFY(rowsDiffering(before) != QString());
    holdLoop(pick);
    QCOMPARE(rowsDiffering(before), QString());

    // The same through the window.
    QTableView* grid = showLoopView(pick == Pick::EmptyNeighbourInList);
    QVERIFY(grid);
    switch (pick) {
    case Pick::EmptyNeighbour:
        clickAddress(grid, DevicesOnLoop - 1);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        break;
    case Pick::EmptyNeighbourInList:
        clickAddress(grid, DevicesOnLoop - 1);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        break;
    case Pick::WholeLoop:
        clickAddress(grid, 0);
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        break;
    case Pick::TwoDevices:
        clickAddress(grid, 1);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        break;
    }
    CHECKED(checkPanelShows({ shown }, "the selection made"));
    QVector<int> configured;
    for (int address : qAsConst(selected)) {
        if (!deviceAt(0, unsigned(address))->isEmpty())
            configured << address;
    }
    QCOMPARE(ui()->lbl_info_deviceTotal->text(), QString::number(configured.size()));

    const int steps = undoStack->index();
    switch (edit) {
    case Edit::TickInput6:
        CHECKED(clickGroupInPopup(true, Group6));
        break;
    case Edit::TickOutput6:
        CHECKED(clickGroupInPopup(false, Group6));
        break;
    case Edit::UntickShown:
        CHECKED(clickGroupInPopup(true, shownFirstInput));
        break;
    case Edit::Zone36:
        CHECKED(chooseZone(Zone36));
        break;
    }
    QCOMPARE(undoStack->index(), steps + 1);
    CHECKED(checkPanelShows({ shown }, "after the edit"));
    if (edit == Edit::Zone36)
        QCOMPARE(ui()->cmb_info_deviceZone->currentIndex(), Zone36);
    QCOMPARE(rowsDiffering(expected), QString());
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));

    // One Undo takes every device back; Redo makes the edit again.
    pressKeys(QKeySequence::Undo);
    QCOMPARE(undoStack->index(), steps);
    QCOMPARE(rowsDiffering(before), QString());
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join(QLatin1Char('\n'))));
    // The zone edit's undo ends on the zone page's list of the first device's zone: the panel
    // shows a configured device of the selection that the list holds.
    CHECKED(
        checkPanelShows(edit == Edit::Zone36 ? configured : QVector<int> { shown }, "after Undo"));
    pressKeys(QKeySequence::Redo);
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(expected), QString());
    CHECKED(saveAs(QStringLiteral("edited.vesk")));
    QVERIFY(fileBytes(path("edited.vesk")) == fileBytes(path("expected.vesk")));
    if (pick == Pick::EmptyNeighbour && edit == Edit::TickInput6)
        QVERIFY(w()->grab().save(WindowFixture::screenshotPath("multiselection_ticked")));
}

void TestMultiSelectionEdits::controlOneDeviceTicked()
{
    holdLoop(Pick::EmptyNeighbour);
    QTableView* grid = showLoopView();
    QVERIFY(grid);
    clickAddress(grid, DevicesOnLoop - 1);
    CHECKED(checkPanelShows({ DevicesOnLoop - 1 }, "1.96 clicked"));
    CHECKED(clickGroupInPopup(true, Group6));
    QCOMPARE(deviceAt(0, DevicesOnLoop - 1)->getInputGroups(), bitsOf({ 3, Group6 }));
    QCOMPARE(deviceAt(0, DevicesOnLoop - 1)->getOutputGroups(), bitsOf({ 0, 1 }));
    QCOMPARE(ui()->btn_deviceInputGroup->text(), QStringLiteral("2"));
}

void TestMultiSelectionEdits::controlNameTypedForTwoDevices()
{
    holdLoop(Pick::TwoDevices);
    QTableView* grid = showLoopView();
    QVERIFY(grid);
    const DeviceRecords before = copyAllDevices();
    clickAddress(grid, 1);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    const int steps = undoStack->index();
    CHECKED(typeIntoBox(ui()->txt_info_deviceName, QStringLiteral("STAIRS LEVEL 2")));
    QCOMPARE(undoStack->index(), steps + 1);
    QCOMPARE(rowsDiffering(before), QStringLiteral("1 2"));
    QCOMPARE(deviceAt(0, 1)->getName(), QStringLiteral("STAIRS LEVEL 2"));
    QCOMPARE(deviceAt(0, 2)->getName(), QStringLiteral("STAIRS LEVEL 2"));
    QVERIFY(grid->grab().save(WindowFixture::screenshotPath("multiselection_named")));
}

QTEST_MAIN(TestMultiSelectionEdits)
#include "tst_multiselectionedits.moc"
