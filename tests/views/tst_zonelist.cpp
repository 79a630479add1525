// The zone list offscreen on the real model: the model's values and headers; one table of drop
// texts sent both to the model's drop and as drag events to the list's viewport, with the zone
// counts checked against a recount of the 960 devices after each; clicks and moves; the zone
// set from outside; the warning painter read from painted pixels; a screenshot in warning mode.
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "tests/views/devicelistfixture.h"
#include "views/customlistzonemapview.h"
#include "views/customlistzonesmodel.h"
#include "views/listallzonesdelegate.h"
#include "views/listdisabledzonesdelegate.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The zone list in a shown window over its model, the model's drops taken by a receiver.
struct ZoneList : ListFixture {
    ZoneList()
    {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setShowGrid(false);
        view.verticalHeader()->hide();
        view.verticalHeader()->setDefaultSectionSize(22);
        // Row 35 (zone 36) ends near 36 × 22 = 792 pixels below the header, so the 1400-pixel
        // height leaves blank viewport under the last row. The drop tests aim 40 pixels below row
        // 35's centre to land on that blank part.
        view.setColumnWidth(0, 50);
        view.setColumnWidth(2, 65);
        view.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // Each drop the model takes as a change is recorded in receiver.changes along with its
        // device count. The tests count these records to learn whether the model emitted, and how
        // many devices it reported.
        QObject::connect(&model, &CustomListZonesModel::multipleDevicesDragged, &receiver,
            &ChangeReceiver::take);
        view.resize(320, 1400); // room below the last row
        view.show();
        QApplication::setActiveWindow(&view);
    }
    // Column 1 is the stretched name column, so the centre of that cell always lies well inside
    // the row.
    QPoint rowCentre(int row) const { return view.visualRect(model.index(row, 1)).center(); }

    // Members are built in declaration order and destroyed in reverse. The view therefore goes
    // before the delegate and the model it points at, and the receiver goes first of all.
    CustomListZonesModel model;
    ListAllZonesDelegate delegate;
    customListZoneMapView view;
    ChangeReceiver receiver;
};

// triples of loop 1 addresses "a,b,.." as a drag text with type 3
QString dragText(int count, int loop = 1)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1,%2,3,").arg(loop).arg(i % 240);
    return text;
}

// The alpha byte is masked off, so pixels compare by RGB alone.
QRgb pixelAt(const QImage& image, QPoint at) { return image.pixel(at) & 0xffffff; }

} // namespace

class TestZoneList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LoopFixture::cataloguesBuilt()); }

    void modelValues()
    {
        ListFixture fixture;
        zoneAt(6)->setName(QStringLiteral("Stores"));
        ListFixture::placeAt(0, 1, 101, 6);
        ListFixture::placeAt(3, 2, 101, 6);
        CustomListZonesModel model;
        // There are 36 rows, one per zone. Row 6 carries zone number 7, so a row's zone is its
        // index plus one.
        QCOMPARE(model.rowCount(), 36);
        QCOMPARE(model.columnCount(), 3);
        for (int column = 0; column < 3; ++column) {
            // Every column returns the same hash, holding the zone number, its name and its
            // population. The two devices placed with last argument 6 account for the population
            // of 2.
            const QVariantHash value = model.index(6, column).data().toHash();
            QCOMPARE(value.value("zone").toInt(), 7);
            QCOMPARE(value.value("name").toString(), QStringLiteral("Stores"));
            QCOMPARE(value.value("population").toInt(), 2);
        }
        QVERIFY(!model.index(6, 0).data(Qt::EditRole).isValid());
        // Sections 3 and 4 also answer, one with spaces and one empty, although columnCount is 3.
        const QStringList headers = { "    Zone", "     Name", "     Devices", "        ", "" };
        for (int section = 0; section < headers.size(); ++section)
            QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    }

    void drops_data()
    {
        QTest::addColumn<QString>("text");
        // -1 aims the drop at no row: an invalid parent for the model call, and blank space for
        // the events.
        QTest::addColumn<int>("row"); // -1: below the last row
        QTest::addColumn<bool>("accepted"); // the model's answer
        QTest::addColumn<int>("emitted"); // count of the one emission, -1 none
        QTest::addColumn<QString>("moved"); // "loop:address" now in the row's zone
        // Devices at loop 2 addresses 1, 2, 3 and 6 in zone 1, and 1 / 5 in zone 3.
        QTest::newRow("three devices of loop 2 onto row 4")
            << "1,0,3,1,1,3,1,2,3," << 4 << true << 3 << "1:0 1:1 1:2";
        QTest::newRow("address 240 in the second triple")
            << "1,0,3,1,240,3," << 4 << false << -1 << "";
        QTest::newRow("loop 4 in the first triple") << "4,0,3," << 4 << false << -1 << "";
        // An incomplete triple moves nothing, but the drop is still accepted and the emission
        // reports 0. An unterminated final triple with loop and address still counts.
        QTest::newRow("two parts") << "0,4" << 4 << true << 0 << "";
        QTest::newRow("final triple without a type") << "0,4,3,1,5" << 4 << true << 2 << "0:4 1:5";
        // A duplicate address is counted once. The 960-triple case likewise reports 240 devices,
        // while 961 triples are refused outright.
        QTest::newRow("a device named twice") << "1,0,3,1,0,3," << 4 << true << 1 << "1:0";
        QTest::newRow("no numbers read as 0") << "x,y,z," << 4 << true << 1 << "0:0";
        // Address 5 already sits in zone row 2, so dropping it there is accepted but reports no
        // device.
        QTest::newRow("already in that zone") << "1,5,3," << 2 << true << 0 << "";
        QTest::newRow("961 triples") << dragText(961) << 4 << false << -1 << "";
        QTest::newRow("960 triples") << dragText(960) << 4 << true << 240 << "";
        QTest::newRow("empty area") << "1,0,3," << -1 << false << -1 << "";
    }

    void drops()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(bool, accepted);
        QFETCH(int, emitted);
        QFETCH(QString, moved);
        // Each case runs twice, once by calling the model's drop directly and once as drag events
        // on the viewport. Each pass builds its own list and places its own devices.
        for (bool asEvents : { false, true }) {
            ZoneList list;
            for (int address : { 0, 1, 2, 6 })
                ListFixture::placeAt(1, address, 101, 0);
            ListFixture::placeAt(1, 5, 101, 2);
            // When nothing is expected to move, the per-zone recount afterwards must equal this
            // snapshot exactly.
            const QVector<int> before = recountMemberships().zoneDevices;
            QMimeData data;
            data.setText(text);
            if (asEvents) {
                QWidget* viewport = list.view.viewport();
                const QPoint at
                    = row >= 0 ? list.rowCentre(row) : list.rowCentre(35) + QPoint(0, 40);
                QVERIFY(viewport->rect().contains(at));
                QDragEnterEvent enter(
                    at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(viewport, &enter);
                QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(viewport, &move);
                // The move is expected to be accepted for every text, including those the drop
                // then refuses. Only the drop decides.
                QVERIFY(move.isAccepted());
                QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(viewport, &drop);
                // A drop onto a row also makes that row the view's current zone, whether or not
                // anything moved.
                if (row >= 0)
                    QCOMPARE(list.view.currentZone(), row);
            } else {
                const QModelIndex parent = row >= 0 ? list.model.index(row, 0) : QModelIndex();
                QCOMPARE(list.model.dropMimeData(&data, Qt::CopyAction, row, 0, parent), accepted);
            }
            // A drop emits at most once: exactly one record when emitted is 0 or more, none when
            // it is -1.
            QCOMPARE(list.receiver.changes.size(), emitted < 0 ? 0 : 1);
            if (emitted >= 0)
                QCOMPARE(list.receiver.changes.first().count, emitted);
            for (const QString& device : moved.split(' ', Qt::SkipEmptyParts)) {
                const Device* d = deviceAt(
                    device.section(':', 0, 0).toUInt(), device.section(':', 1, 1).toUInt());
                // The stored zone is the zero-based zone row, so devices dropped on row 4 report
                // 4.
                QCOMPARE(d->getStoredZone(), row);
            }
            if (emitted <= 0)
                QCOMPARE(recountMemberships().zoneDevices, before);
            // After every case the model's zone counters must agree with a fresh recount of all
            // devices. Any mismatches are printed on failure.
            QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        }
    }

    void dropOfThreeCounts()
    {
        ZoneList list;
        for (int address : { 0, 1, 2 })
            ListFixture::placeAt(1, address, 101, address); // zones 1, 2, 3
        QMimeData data;
        data.setText(QStringLiteral("1,0,3,1,1,3,1,2,3,"));
        QVERIFY(list.model.dropMimeData(&data, Qt::CopyAction, 4, 0, list.model.index(4, 0)));
        // Zone row 4 now counts all three. Each former zone drops back to 0, so a move both adds
        // and subtracts.
        QCOMPARE(zoneAt(4)->getDevProp(), 3);
        for (unsigned zone : { 0u, 1u, 2u })
            QCOMPARE(zoneAt(zone)->getDevProp(), 0);
        // Another action, or no text, changes nothing and is still taken.
        QVERIFY(list.model.dropMimeData(&data, Qt::MoveAction, 5, 0, list.model.index(5, 0)));
        QMimeData empty;
        QVERIFY(list.model.dropMimeData(&empty, Qt::CopyAction, 5, 0, list.model.index(5, 0)));
        QCOMPARE(zoneAt(4)->getDevProp(), 3);
        QCOMPARE(list.receiver.changes.size(), 1);
    }

    void movesWithTheButtonHeld()
    {
        ZoneList list;
        QSignalSpy clicks(&list.view, &customListZoneMapView::mouseClickedRow);
        QSignalSpy autos(&list.view, &customListZoneMapView::autoSelectedRow);
        QWidget* viewport = list.view.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, list.rowCentre(2));
        // Whatever the press emitted is discarded, so only the rows entered during the drag are
        // counted.
        clicks.clear();
        for (int row : { 3, 4, 5 }) {
            // A move with the left button held but no button changing. Entering rows 3, 4 and 5 is
            // expected to emit mouseClickedRow once each, in that order.
            QMouseEvent move(QEvent::MouseMove, list.rowCentre(row),
                viewport->mapToGlobal(list.rowCentre(row)), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QCOMPARE(clicks.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(clicks.at(i).at(0).toInt(), 3 + i);
        QCOMPARE(list.view.currentZone(), 5);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, list.rowCentre(5));
        // Dragging across rows reports clicks, never auto-selections.
        QVERIFY(autos.isEmpty());
    }

    void zoneSetFromOutside()
    {
        ZoneList list;
        QSignalSpy clicks(&list.view, &customListZoneMapView::mouseClickedRow);
        QSignalSpy autos(&list.view, &customListZoneMapView::autoSelectedRow);
        // A zone set this way emits autoSelectedRow with the row, never mouseClickedRow, and
        // selects that row.
        list.view.zoneChanged(7);
        QCOMPARE(autos.size(), 1);
        QCOMPARE(autos.first().at(0).toInt(), 7);
        QVERIFY(clicks.isEmpty());
        QVERIFY(list.view.selectionModel()->isRowSelected(7, QModelIndex()));
        // Row 7 stays selected as well, even though single selection mode is set.
        list.view.selectZone(9); // added to the selection, which is not cleared
        QVERIFY(list.view.selectionModel()->isRowSelected(9, QModelIndex()));
        list.view.emitMouseClickedRow(11);
        QCOMPARE(clicks.size(), 1);
        list.view.setZoneRowHidden(30, true);
        QVERIFY(list.view.isRowHidden(30));
    }

    void warningColours_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("look"); // hatch, red, plain, selection
        // Zone 19 (row 18) is drawn hatched when empty and red when populated. Zone 18 next to it
        // stays plain either way.
        QTest::newRow("zone 19 empty") << 18 << 0 << false << "hatch";
        QTest::newRow("zone 19 with 2 devices") << 18 << 2 << false << "red";
        QTest::newRow("zone 18 empty") << 17 << 0 << false << "plain";
        QTest::newRow("zone 18 with 2 devices") << 17 << 2 << false << "plain";
        QTest::newRow("zone 19 selected") << 18 << 2 << true << "selection";
    }

    void warningColours()
    {
        QFETCH(int, row);
        QFETCH(int, devices);
        QFETCH(bool, selected);
        QFETCH(QString, look);
        ZoneList list;
        for (int i = 0; i < devices; ++i)
            ListFixture::placeAt(0, i, 101, row);
        // The test checks both switching the warning painter on here and switching it off again at
        // the end.
        list.view.setWarningDelegate(true);
        QVERIFY(list.view.warningDelegateShown());
        if (selected)
            list.view.selectRow(row);
        const QRect cell = list.view.visualRect(list.model.index(row, 1));
        const QImage image = list.view.viewport()->grab().toImage();
        // The right end of the name cell, clear of its text.
        const QPoint at(cell.right() - 4, cell.center().y());
        const QRgb colour = pixelAt(image, at);
        if (look == "red") {
            QCOMPARE(colour, QColor(255, 91, 91).rgb() & 0xffffff);
        } else if (look == "hatch") {
            // Grey lines on an unfilled background: both appear along the row.
            bool grey = false;
            bool other = false;
            // Scanning 12 pixels along the row must meet both the grey hatch line and some other
            // colour. A single pixel could land on either one.
            for (int x = cell.right() - 12; x < cell.right(); ++x) {
                const QRgb c = pixelAt(image, QPoint(x, cell.center().y()));
                (c == (QColor(76, 76, 76).rgb() & 0xffffff) ? grey : other) = true;
            }
            QVERIFY(grey && other);
        } else if (look == "plain") {
            QCOMPARE(colour, list.view.palette().color(QPalette::Base).rgb() & 0xffffff);
        } else {
            const QPalette& palette = list.view.palette();
            // The selected row may show either palette colour; both are accepted.
            QVERIFY(colour == (palette.color(QPalette::Highlight).rgb() & 0xffffff)
                || colour == (palette.color(QPalette::Mid).rgb() & 0xffffff));
        }
        list.view.setWarningDelegate(false);
        QVERIFY(!list.view.warningDelegateShown());
    }

    void screenshotInWarningMode()
    {
        ZoneList list;
        // Three devices go into zone 21 (row 20) and one into zone 5, whose row 4 is then
        // selected. Nothing is asserted; the image is only saved beside the test binary.
        for (int i = 0; i < 3; ++i)
            ListFixture::placeAt(0, i, 101, 20);
        ListFixture::placeAt(1, 0, 101, 4);
        list.view.setWarningDelegate(true);
        list.view.selectRow(4);
        list.view.grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/zonelist_warnings.png"));
    }
};

// QTEST_MAIN supplies main and creates the QApplication that the widgets in these tests require.
QTEST_MAIN(TestZoneList)
#include "tst_zonelist.moc"
