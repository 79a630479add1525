// The device lists offscreen on the real model: the model's texts, headers, flags and delete
// marker; "Remove device" by menu and by Delete in each list mode; Ctrl+A over hidden rows; the
// selection picture and its report; the zone filter; the painter's cut part number.
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/zones.h"
#include "tests/views/devicelistfixture.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/listalldevicedelegate.h"

#include <QApplication>
#include <QBitArray>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QGraphicsScene*)

namespace {

QBitArray bits(std::initializer_list<int> set)
{
    QBitArray array(64);
    for (int bit : set)
        array.setBit(bit);
    return array;
}

// A device list of the mode in a shown window, its model of the matching model mode, its
// removals taken by a receiver.
struct List : ListFixture {
    explicit List(int viewMode)
    {
        // The view modes 0 to 3 pick the model modes 0, 1, 3 and 4 from this table, so view mode 2
        // (group inputs) runs on model mode 3 and view mode 3 (group outputs) runs on model mode
        // 4; viewMode must lie in 0..3.
        static const int modelModes[] = { 0, 1, 3, 4 };
        model = std::make_unique<customListAllDevicesModel>(nullptr, modelModes[viewMode]);
        view.setModel(model.get());
        view.setItemDelegate(&delegate);
        // Whole-row, extended selection lets a test select several rows at once, as Ctrl-clicks
        // would.
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setMode(viewMode);
        // Zone removals arrive through take and group removals through takeGroup; the removal test
        // reads the kind back as groupType, -1 for a zone and 0 or 1 for group inputs or outputs.
        QObject::connect(&view, &customListAllDevicesView::multipleDeviceZoneRemoved, &receiver,
            &ChangeReceiver::take);
        QObject::connect(&view, &customListAllDevicesView::multipleDeviceGroupRemoved, &receiver,
            &ChangeReceiver::takeGroup);
        // The window is shown and made active so that clicks, the context menu and key presses
        // reach the view, and so that visualRect gives real cell positions.
        view.resize(700, 500);
        view.show();
        QApplication::setActiveWindow(&view);
    }
    // Each listed row is added as a whole row; a row listed twice stays selected once.
    void select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            view.selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Returns the rows in the selection model's order, one entry for each fully selected row.
    QVector<int> selectedRows() const
    {
        QVector<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // delegate and the model it uses.
    std::unique_ptr<customListAllDevicesModel> model;
    listAllDeviceDelegate delegate;
    customListAllDevicesView view;
    ChangeReceiver receiver;
};

} // namespace

class TestDeviceLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QGraphicsScene*>();
        // Every test places devices by type number, which needs the catalogues built first.
        QVERIFY(LoopFixture::cataloguesBuilt());
    }

    // A row is loop × 240 + address, both shown zero-based: row 245 = 240 + 5 is loop 1, address
    // 5, shown as "1,5"; row 959 = 3 × 240 + 239.
    void modelTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << "0,0";
        QTest::newRow("loop 2 address 6") << 245 << "1,5";
        QTest::newRow("last") << 959 << "3,239";
    }

    // In model mode 0, each of the six columns shows the same "loop,address" text; EditRole and an
    // invalid index give no value.
    void modelTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        customListAllDevicesModel model(nullptr, 0);
        // 960 rows are four loops of 240 addresses.
        QCOMPARE(model.rowCount(), 960);
        QCOMPARE(model.columnCount(), 6);
        for (int column = 0; column < 6; ++column)
            QCOMPARE(model.index(row, column).data().toString(), text);
        QVERIFY(!model.index(row, 0).data(Qt::EditRole).isValid());
        QVERIFY(!model.data(QModelIndex()).isValid());
    }

    void modelHeadersAndFlags()
    {
        customListAllDevicesModel model(nullptr, 1);
        // Mode 1 has seven sections; the last is blank, and its header gives an empty string
        // rather than an invalid value.
        const QStringList headers = { "  Loop", "Address", "Device", "Name", "Zone", "Groups", "" };
        for (int section = 0; section < headers.size(); ++section)
            QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
        QVERIFY(model.flags(model.index(3, 2)) & Qt::ItemIsDragEnabled);
        QVERIFY(model.flags(model.index(3, 2)) & Qt::ItemIsSelectable);
        // An invalid index is still selectable but cannot be dragged.
        QVERIFY(!(model.flags(QModelIndex()) & Qt::ItemIsDragEnabled));
        QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsSelectable);
        // The delete marker on an invalid index is refused, while any EditRole write to a real
        // cell reports success.
        QVERIFY(!model.setData(QModelIndex(), "deletethis", Qt::DisplayRole));
        QVERIFY(model.setData(model.index(0, 0), 42, Qt::EditRole));
    }

    // Each row writes a text in a role to the device's Zone column, then gives the zone and group
    // masks the device must end with.
    void deleteMarker_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("storedZone");
        QTest::addColumn<QBitArray>("inputs");
        QTest::addColumn<QBitArray>("outputs");
        // The device starts in zone 5 (stored 4), an input and an output of groups 3 and 6; the
        // model's selected group is 3.
        const QBitArray both = bits({ 3, 6 });
        QTest::newRow("all devices: nothing")
            << 0 << "deletethis" << int(Qt::DisplayRole) << 4 << both << both;
        QTest::newRow("zone: back to zone 1")
            << 1 << "deletethis" << int(Qt::DisplayRole) << 0 << both << both;
        QTest::newRow("inputs: input bit only")
            << 3 << "deletethis" << int(Qt::DisplayRole) << 4 << bits({ 6 }) << both;
        QTest::newRow("outputs: output bit only")
            << 4 << "deletethis" << int(Qt::DisplayRole) << 4 << both << bits({ 6 });
        // The text differs from the marker only in case, so nothing changes.
        QTest::newRow("other text")
            << 4 << "Deletethis" << int(Qt::DisplayRole) << 4 << both << both;
        QTest::newRow("other role") << 1 << "deletethis" << int(Qt::EditRole) << 4 << both << both;
    }

    void deleteMarker()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, role);
        QFETCH(int, storedZone);
        QFETCH(QBitArray, inputs);
        QFETCH(QBitArray, outputs);
        ListFixture fixture;
        // The device goes to loop 2, address 17, stored zone 4.
        Device* device = ListFixture::placeAt(2, 17, 101, 4);
        device->setInputGroups(bits({ 3, 6 }));
        device->setOutputGroups(bits({ 3, 6 }));
        customListAllDevicesModel model(nullptr, mode);
        model.setSelectedGroup(3);
        // Out-of-range groups and zones are ignored.
        for (int ignored : { -1, 64, 1000 })
            model.setSelectedGroup(ignored);
        // Zones 36 and -1 are refused, so the selected zone keeps its start value 0; valid zones
        // run 0..35.
        model.setSelectedZone(36);
        model.setSelectedZone(-1);
        QCOMPARE(model.selectedGroup(), 3);
        QCOMPARE(model.selectedZone(), 0);

        // Row 2 × 240 + 17 = 497 is the device's row; column 4 is the "Zone" column. setData
        // reports true in every case, including the ones that change nothing.
        QVERIFY(model.setData(model.index(2 * 240 + 17, 4), text, role));
        QCOMPARE(device->getStoredZone(), storedZone);
        QCOMPARE(device->getInputGroups(), inputs);
        QCOMPARE(device->getOutputGroups(), outputs);
        // Whichever zone the device ends in has a count of exactly 1, so the zone counters follow
        // the move.
        QCOMPARE(zoneAt(unsigned(storedZone))->getDevProp(), 1);
        // The kept counters are compared with a fresh recount; on a mismatch, the message lists
        // the differences.
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    // Each of the three list modes runs once through the context menu and once through the Delete
    // key. groupType is the kind that the one removal signal must report.
    void removal_data()
    {
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<int>("groupType");
        for (bool menu : { true, false }) {
            const char* how = menu ? "menu" : "Delete";
            QTest::addRow("zone, %s", how) << 1 << menu << -1;
            QTest::addRow("group inputs, %s", how) << 2 << menu << 0;
            QTest::addRow("group outputs, %s", how) << 3 << menu << 1;
        }
    }

    void removal()
    {
        QFETCH(int, viewMode);
        QFETCH(bool, byMenu);
        QFETCH(int, groupType);
        List list(viewMode);
        // Group 2 is the list's group; the three devices on loop 0 sit in stored zone 7 and are
        // inputs and outputs of group 2.
        list.model->setSelectedGroup(2);
        for (int address : { 3, 4, 9 }) {
            Device* device = ListFixture::placeAt(0, address, 101, 7);
            device->setInputGroups(bits({ 2 }));
            device->setOutputGroups(bits({ 2 }));
        }
        // Row 3 twice, row 9 hidden: rows 3 and 4 are removed, once each.
        list.view.setRowHidden(9, true);
        list.select({ 3, 4, 3, 9 });
        if (byMenu) {
            // A right click at the centre of row 4's second cell opens the view's context menu.
            // QTRY_VERIFY waits, since the menu may appear only after the event loop runs.
            const QRect cell = list.view.visualRect(list.model->index(4, 1));
            QTest::mouseClick(list.view.viewport(), Qt::RightButton, {}, cell.center());
            QMenu* menu = list.view.viewContextMenu();
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Remove device"));
            menu->actions().first()->trigger();
            // The menu is closed after the action runs so that it does not stay open into the next
            // data row.
            menu->close();
        } else {
            // The Delete key reaches the view only while the view has focus.
            list.view.setFocus();
            QTest::keyClick(&list.view, Qt::Key_Delete);
        }
        // The whole removal gives one change, not one per device.
        QCOMPARE(list.receiver.changes.size(), 1);
        const ReceivedChange& change = list.receiver.changes.first();
        QCOMPARE(change.groupType, groupType);
        QStringList devices = change.devices; // in the selection model's order
        devices.sort();
        // Devices are reported as "loop:address".
        QCOMPARE(devices, QStringList({ "0:3", "0:4" }));
        // The removal clears the selection.
        QVERIFY(!list.view.selectionModel()->hasSelection());
        const Device* removed = deviceAt(0, 3);
        const Device* kept = deviceAt(0, 9);
        // Zone mode moves the removed device to stored zone 0. The group modes clear only their
        // own bit: in view mode 2 the input bit goes while the output bit stays.
        QCOMPARE(removed->getStoredZone(), viewMode == 1 ? 0 : 7);
        QCOMPARE(removed->isInInputGroup(2), viewMode != 2);
        QCOMPARE(removed->isInOutputGroup(2), viewMode != 3);
        // Row 9 was selected but hidden, so its device keeps its zone and both group bits.
        QCOMPARE(kept->getStoredZone(), 7);
        QVERIFY(kept->isInInputGroup(2) && kept->isInOutputGroup(2));
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    void removalThatChangesNothing_data()
    {
        QTest::addColumn<int>("viewMode");
        // LoopFixture::numbers parses the rows; a blank string selects none.
        QTest::addColumn<QString>("select"); // rows selected, blank separated
        QTest::newRow("zone, nothing selected") << 1 << "";
        QTest::newRow("inputs, device not in the group") << 2 << "5";
        QTest::newRow("zone, device already in zone 1") << 1 << "5";
    }

    void removalThatChangesNothing()
    {
        QFETCH(int, viewMode);
        QFETCH(QString, select);
        List list(viewMode);
        // The device has stored zone 0 and no groups, so neither zone nor group removal can change
        // it.
        ListFixture::placeAt(0, 5, 101, 0);
        for (int row : LoopFixture::numbers(select))
            list.select({ row });
        // Called directly, with no menu or key involved.
        list.view.removeDevice();
        // The signal reports no change and hands on no copies: no undo step follows.
        QCOMPARE(list.receiver.changes.size(), 1);
        QCOMPARE(list.receiver.changes.first().count, 0);
    }

    void removalWithoutModeFreesItsCopies()
    {
        // In mode 0 (all devices), Delete emits no removal and leaves the device's zone as it was.
        List list(0);
        ListFixture::placeAt(0, 5, 101, 3);
        list.select({ 5 });
        list.view.setFocus();
        QTest::keyClick(&list.view, Qt::Key_Delete);
        QVERIFY(list.receiver.changes.isEmpty());
        QCOMPARE(deviceAt(0, 5)->getStoredZone(), 3);
    }

    void ctrlASelectsOnlyShownRows()
    {
        List list(2);
        // Only rows that are multiples of 7 stay shown: 0, 7, … 959 = 7 × 137, which is 138 rows.
        for (int row = 0; row < 960; ++row)
            list.view.setRowHidden(row, row % 7 != 0);
        list.view.setFocus();
        QTest::keyClick(&list.view, Qt::Key_A, Qt::ControlModifier);
        const QVector<int> rows = list.selectedRows();
        QCOMPARE(rows.size(), 138); // 0, 7, .. 959
        for (int row : rows)
            QVERIFY2(row % 7 == 0, qPrintable(QString::number(row)));
    }

    void selectionPicture_data()
    {
        // pictures is the number of items the selection scene must hold afterwards.
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("twoTypes");
        QTest::addColumn<int>("pictures");
        QTest::newRow("25 of one type") << 25 << false << 19;
        QTest::newRow("3 of two types") << 3 << true << 3;
    }

    void selectionPicture()
    {
        QFETCH(int, devices);
        QFETCH(bool, twoTypes);
        QFETCH(int, pictures);
        List list(1);
        for (int i = 0; i < devices; ++i)
            ListFixture::placeAt(1, i, twoTypes && i == 1 ? 201 : 101);
        const int firstType = deviceAt(1, 0)->getType();
        // Guards the data: a two-type row must really hold two different types.
        QVERIFY(deviceAt(1, 1)->getType() != firstType || !twoTypes);
        for (int i = 0; i < devices; ++i)
            list.select({ 240 + i });
        QSignalSpy reports(&list.view, &customListAllDevicesView::updateUI);
        // One updateUI report must come. Its fields are: 3; the device count as text; the view's
        // own selection scene; loop 1 and address devices - 1; and the common type, or 255 when
        // the types differ.
        list.view.selectionRoutine();
        QCOMPARE(reports.size(), 1);
        const QList<QVariant> report = reports.first();
        QCOMPARE(report.at(0).toInt(), 3);
        QCOMPARE(report.at(1).toString(), QString::number(devices));
        QCOMPARE(report.at(2).value<QGraphicsScene*>(), list.view.selectionPictures());
        QCOMPARE(report.at(3).toInt(), 1);
        QCOMPARE(report.at(4).toInt(), devices - 1);
        QCOMPARE(report.at(5).toInt(), twoTypes ? 255 : firstType);
        QCOMPARE(list.view.selectionPictures()->items().size(), pictures);
        QCOMPARE(list.view.selectedDevices(), devices);
    }

    void selectionWithAnEmptyAddressShowsTheConfiguredDevice()
    {
        List list(1);
        // Row 0 holds a device and row 1 is empty. Even with the empty row current, the report
        // counts one device at loop 0, address 0, and the scene holds a single picture.
        ListFixture::placeAt(0, 0, 101);
        list.select({ 0, 1 });
        list.view.selectionModel()->setCurrentIndex(
            list.view.model()->index(1, 0), QItemSelectionModel::NoUpdate);
        QSignalSpy reports(&list.view, &customListAllDevicesView::updateUI);
        list.view.selectionRoutine();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().at(1).toString(), QStringLiteral("1"));
        QCOMPARE(reports.first().at(3).toInt(), 0);
        QCOMPARE(reports.first().at(4).toInt(), 0); // not the empty address 2, current
        QCOMPARE(list.view.selectionPictures()->items().size(), 1);
    }

    void zoneFilter_data()
    {
        QTest::addColumn<int>("devices"); // placed in zone 4 on loop 3
        QTest::addColumn<int>("pictures"); // the zone picture included
        QTest::newRow("empty zone") << 0 << 1;
        QTest::newRow("15 devices") << 15 << 12;
    }

    void zoneFilter()
    {
        QFETCH(int, devices);
        QFETCH(int, pictures);
        List list(1);
        // Loop 2, addresses 100 and up, are rows 2 × 240 + 100 = 580 onward, in stored zone 4.
        for (int i = 0; i < devices; ++i)
            ListFixture::placeAt(2, 100 + i, 101, 4);
        // This device is in another zone, so its row must be hidden by the filter.
        ListFixture::placeAt(0, 0, 101, 5); // another zone
        QSignalSpy scenes(&list.view, &customListAllDevicesView::updateZoneScene);
        // The filter hides every row outside the zone and sends its zone scene once through
        // updateZoneScene. An empty zone still yields one item, the zone picture.
        list.view.filterZoneDevices(4);
        QCOMPARE(scenes.size(), 1);
        QGraphicsScene* scene = scenes.first().at(0).value<QGraphicsScene*>();
        QCOMPARE(scene, list.view.zonePictures());
        QCOMPARE(scene->items().size(), pictures);
        int shown = 0;
        for (int row = 0; row < 960; ++row) {
            if (!list.view.isRowHidden(row)) {
                ++shown;
                // The only shown rows are 580 to 580 + devices - 1.
                QVERIFY(row >= 580 && row < 580 + devices);
            }
        }
        QCOMPARE(shown, devices);
        // The zone picture lies behind the devices; every step stays within the picture's width.
        const QList<QGraphicsItem*> items = scene->items(Qt::AscendingOrder);
        QCOMPARE(items.first()->zValue(), -1.0);
        for (QGraphicsItem* item : items)
            QVERIFY(item->pos().x() <= 300);

        // Zones outside the 36 change nothing.
        for (int zone : { -1, 36 })
            list.view.filterZoneDevices(zone);
        // The out-of-range zones emit no new scene and keep the same scene object.
        QCOMPARE(scenes.size(), 1);
        QCOMPARE(list.view.zonePictures(), scene);
    }

    void zoneFilterAfterRemovalDropsTheDevice()
    {
        List list(1);
        // One device on loop 0, address 8, in stored zone 4.
        ListFixture::placeAt(0, 8, 101, 4);
        list.view.filterZoneDevices(4);
        QVERIFY(!list.view.isRowHidden(8));
        list.select({ 8 });
        // Zone-mode removal moves the device to stored zone 0, so filtering zone 4 again hides row
        // 8, and the counts move from zone 4 to zone 0.
        list.view.removeDevice();
        list.view.filterZoneDevices(4);
        QVERIFY(list.view.isRowHidden(8));
        QCOMPARE(zoneAt(4)->getDevProp(), 0);
        QCOMPARE(zoneAt(0)->getDevProp(), 1);
    }

    void cutPartNumber_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<QString>("drawn");
        // At a width of 100 the 20-character part keeps nine characters plus "...". At 185 it fits
        // whole, and a short part is never cut.
        QTest::newRow("20 characters, narrow") << "ABCDEFGHIJKLMNOPQRST" << 100 << "ABCDEFGHI...";
        QTest::newRow("20 characters, wide")
            << "ABCDEFGHIJKLMNOPQRST" << 185 << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("short") << "55000-600" << 100 << "55000-600";
    }

    void cutPartNumber()
    {
        QFETCH(QString, part);
        QFETCH(int, cellWidth);
        QFETCH(QString, drawn);
        QCOMPARE(listAllDeviceDelegate::fittedPart(part, cellWidth, 25), drawn);
    }

    void paintedList()
    {
        // Six devices of alternating types in zone 2, with a 20-character part at address 1 and
        // narrow fixed columns. The zone-2 filtered list with row 2 selected is saved as an image
        // beside the test binary; nothing is asserted.
        List list(1);
        for (int i = 0; i < 6; ++i)
            ListFixture::placeAt(0, i, i % 2 ? 201 : 101, 2);
        deviceAt(0, 1)->setPart(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        const int widths[] = { 45, 55, 150, 165, 50 };
        for (int c = 0; c < 5; ++c)
            list.view.setColumnWidth(c, widths[c]);
        list.view.filterZoneDevices(2);
        list.select({ 2 });
        list.view.grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/devicelist_zone.png"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestDeviceLists)
#include "tst_devicelists.moc"
