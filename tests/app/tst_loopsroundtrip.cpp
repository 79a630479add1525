// What the engineer builds on a loop with the window's own edits, saved and opened again, reads
// back as it was: every record of every loop, the catalogue data that the file does not keep
// (extra addresses, linked record, picture) included. The layouts are made through the real
// window: palette drops and stamps, copies of heads whose chain another device interrupts pasted
// onto and inside other heads' claimed addresses, deletes and undos, under Argus and Apollo;
// then File/Save and File/Open.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "tests/app/dragdelivery.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/wiredwindow.h"
#include "tests/common/loopgridcell.h"
#include "tests/projectfile/fullconfiguration.h"
#include "tests/projectfile/projectfilerunner.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

#include "ui_mainspace.h"

Q_DECLARE_METATYPE(System_t)

namespace {

// A multi-address device of the catalogue: its own id, the id of its further addresses' first
// record and how many further addresses its chain fills.
struct MultiAddress {
    int head;
    int further;
    int extra;
};

// The catalogue ids the layouts are made of, per protocol.
struct Devices {
    QList<int> single;
    QList<MultiAddress> multi;
};

Devices devicesOf(System_t protocol)
{
    if (protocol == System_Argus)
        return { { 101, 201, 301, 401, 303 },
            { { 302, 901, 1 }, { 307, 902, 2 }, { 309, 904, 7 }, { 320, 905, 3 } } };
    return { { 101, 201, 401, 301 }, { { 308, 911, 3 }, { 322, 914, 1 }, { 323, 915, 2 } } };
}

// What a device record takes from the catalogue, which the file does not keep.
struct CatalogueFields {
    int extra;
    int linked;
    QImage picture;
};

} // namespace

class TestLoopsRoundTrip : public QObject, private WindowUnderTest
{
    Q_OBJECT

    QTemporaryDir dir;

    void open(System_t protocol)
    {
        QVERIFY(openWindow());
        if (MainSpace::setup_System_type(protocol))
            emit window->updateDevicesInTreeView();
        QCOMPARE(MainSpace::get_System_type(), protocol);
        // A project as the new-panel wizard leaves it: the start-up panel's empty system name
        // and clock of -1 are not a project's, and a file holds neither.
        thePanel()->setSystemName(QStringLiteral("Round trip"));
        thePanel()->setClock(0);
        // Full loops: the small Apollo loop has rules of its own at its end.
        for (int loop = 0; loop < 4; ++loop)
            thePanel()->setApolloCore(loop, true);
        thePanel()->emitUpdatePanelWidgets();
    }

    QPoint gridCell(int address) const
    {
        const QModelIndex index = loopGridCell(ui->tbl_loop1->model(), address);
        ui->tbl_loop1->scrollTo(index);
        return ui->tbl_loop1->visualRect(index).center();
    }

    void setStamp(bool on)
    {
        if (ui->btn_stamp->isChecked() != on)
            QTest::mouseClick(ui->btn_stamp, Qt::LeftButton);
    }

    void click(int address)
    {
        setStamp(false);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
    }

    // A palette drag of the catalogue id delivered on the grid cell, as the toolkit delivers it.
    void drop(int id, int address)
    {
        QMimeData data;
        data.setText(QStringLiteral("new@~@%1").arg(id));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        data.setImageData(picture);
        deliverDrag(ui->tbl_loop1->viewport(), gridCell(address), &data);
    }

    // The palette's device made current (as the keys do), then a click on the cell in stamp mode.
    void stamp(int id, int address)
    {
        const int row = findCatalogueRow(id);
        const QString part = currentComponentCatalogue()->text(row, CatalogueColumn::Part);
        QAbstractItemModel* palette = ui->treeView_devices->model();
        const QModelIndexList found = palette->match(palette->index(0, 0), Qt::DisplayRole,
            part + QLatin1Char(' '), 1, Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(part));
        ui->treeView_devices->setCurrentIndex(found.first());
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
        setStamp(false);
    }

    void copyAt(int address)
    {
        click(address);
        QTest::keySequence(ui->tbl_loop1, QKeySequence::Copy);
    }

    void pasteAt(int address)
    {
        click(address);
        QTest::keySequence(ui->tbl_loop1, QKeySequence::Paste);
    }

    void deleteAt(int address)
    {
        click(address);
        QTest::keyClick(ui->tbl_loop1, Qt::Key_Delete);
    }

    // A head whose chain another device interrupts, as a file of an earlier build or a read
    // from a panel holds it: the head at address, `filled` of its further addresses, then a
    // device of one address.
    static void placeInterrupted(const MultiAddress& multi, int filled, int single, int address)
    {
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(multi.head));
        deviceAt(0, unsigned(address))->assignKeepName(device);
        int linked = multi.further;
        for (int k = 1; k <= filled; ++k) {
            Device further(-1, -1);
            further.loadDefaults(findCatalogueRow(linked));
            deviceAt(0, unsigned(address + k))->assignKeepName(further);
            if (further.getLinkedCatalogueId() > 0)
                linked = further.getLinkedCatalogueId();
        }
        Device interrupting(-1, -1);
        interrupting.loadDefaults(findCatalogueRow(single));
        deviceAt(0, unsigned(address + filled + 1))->assignKeepName(interrupting);
    }

    // A head with its whole chain as placement puts it, then a device of one address written
    // over the further address at address + inside: the layout a read from a panel or a file of
    // an earlier build brings, with further addresses of the head after the interrupting device.
    static void placeChainInterruptedInside(
        const MultiAddress& multi, int address, int inside, int single)
    {
        placeWhole(multi, address);
        Device interrupting(-1, -1);
        interrupting.loadDefaults(findCatalogueRow(single));
        deviceAt(0, unsigned(address + inside))->assignKeepName(interrupting);
    }

    // A head with its whole chain as placement puts it.
    static void placeWhole(const MultiAddress& multi, int address)
    {
        Device head(-1, -1);
        head.loadDefaults(findCatalogueRow(multi.head));
        deviceAt(0, unsigned(address))->assignKeepName(head);
        const int end = address + head.getExtraAddressCount();
        int at = address + 1;
        for (int linked = multi.further; at <= end && linked > 0;) {
            Device entry(-1, -1);
            entry.loadDefaults(findCatalogueRow(linked));
            for (int k = 0; k < entry.getExtraAddressCount() && at <= end; ++k)
                deviceAt(0, unsigned(at++))->assignKeepName(entry);
            linked = entry.getLinkedCatalogueId();
        }
    }

    // "address:part" of every configured address of loop 1, addresses as the window numbers
    // them (from 1).
    static QString loopOne()
    {
        QStringList parts;
        for (int a = 0; a < 240; ++a) {
            const Device* d = deviceAt(0, unsigned(a));
            if (!d->isEmpty())
                parts << QStringLiteral("%1:%2").arg(a + 1).arg(d->getPart());
        }
        return parts.join(' ');
    }

    // The further addresses of the four loops that no device's claim reaches.
    static QStringList orphans()
    {
        QStringList found;
        for (int loop = 0; loop < 4; ++loop) {
            for (int a = 0; a < 240; ++a) {
                if (isOrphanFurtherAddress(loop, a))
                    found << QStringLiteral("loop %1, address %2").arg(loop + 1).arg(a + 1);
            }
        }
        return found;
    }

    // The addresses of loop 1 that hold a multi-address device's first address.
    static QList<int> heads()
    {
        QList<int> found;
        for (int a = 0; a < 240; ++a) {
            const Device* d = deviceAt(0, unsigned(a));
            if (!d->isEmpty() && d->getCategory() != FurtherAddressCategory
                && d->getExtraAddressCount() > 0)
                found << a;
        }
        return found;
    }

    // An address inside the claimed span of a random head (its own address included), or any
    // address when the loop holds none.
    static int addressInOrNear(QRandomGenerator& random)
    {
        const QList<int> claimed = heads();
        if (claimed.isEmpty() || random.bounded(3) == 0)
            return random.bounded(232);
        const int head = claimed.at(random.bounded(claimed.size()));
        return qMin(
            239, head + random.bounded(deviceAt(0, unsigned(head))->getExtraAddressCount() + 1));
    }

    static QMap<int, CatalogueFields> catalogueFields()
    {
        QMap<int, CatalogueFields> fields;
        for (int i = 0; i < 960; ++i) {
            const Device* d = deviceAt(unsigned(i / 240), unsigned(i % 240));
            fields.insert(
                i, { d->getExtraAddressCount(), d->getLinkedCatalogueId(), d->getPixmap() });
        }
        return fields;
    }

    // Saved through File/Save, opened through File/Open: the lines of what differs.
    QStringList saveAndReopen(const QString& name)
    {
        const auto written = ConfigurationCopy::takeLive();
        const QMap<int, CatalogueFields> before = catalogueFields();
        const QString path = dir.filePath(name);
        currentFileName = path;
        window->mainMenuSaveFiles();
        if (!waitUntilIdle(window))
            return { QStringLiteral("the save did not end") };
        wired->dialogs.files.enqueue(path);
        ui->actionOpen->trigger();
        if (!waitUntilIdle(window))
            return { QStringLiteral("the opening did not end") };
        // An address without a device keeps in the file only its codes and its label: the
        // settings a deleted device left in its record are not the layout's, and not compared.
        QStringList differences = written->differencesKeptByAFile();
        const QMap<int, CatalogueFields> after = catalogueFields();
        for (int i = 0; i < 960; ++i) {
            const CatalogueFields& b = before[i];
            const CatalogueFields& a = after[i];
            const QString at = QStringLiteral("device %1/%2 ").arg(i / 240).arg(i % 240);
            if (a.extra != b.extra)
                differences << at + QStringLiteral("extra: %1 != %2").arg(b.extra).arg(a.extra);
            if (a.linked != b.linked)
                differences << at + QStringLiteral("linked: %1 != %2").arg(b.linked).arg(a.linked);
            if (a.picture != b.picture)
                differences << at + QStringLiteral("picture");
        }
        return differences;
    }

private slots:
    void cleanup()
    {
        wired.reset();
        window = nullptr;
        ui = nullptr;
    }

    // A multi-address device pasted or dropped on the addresses a head claims but an interrupted
    // chain leaves to other devices, or a copy of an interrupted head whose gap lands on another
    // head: the file keeps what the loop shows. The gap's device gives up its addresses where
    // its own claim reaches those the paste writes; Delete of the pasted head leaves none of them.
    void insideAnInterruptedSpan_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<QString>("edit");
        // A gap paste: the head copied (its index in devicesOf's multi-address devices), the
        // offset of the one-address device that interrupts its chain at 141, where it is pasted
        // (from 0) and the head already on the paste's gap (its index there too).
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("pastedAt");
        QTest::addColumn<int>("gapHead");
        QTest::addColumn<QString>("pasted"); // loop 1 after the edit ("" where not compared)
        QTest::addColumn<QString>("deleted"); // loop 1 after Delete of the pasted head
        QTest::newRow("Argus: an RL-316 pasted inside an interrupted SM-216E")
            << System_Argus << "paste inside" << 0 << 0 << 0 << 0 << ""
            << "";
        QTest::newRow("Argus: an IM-209D dropped inside a pasted interrupted SM-216E")
            << System_Argus << "drop inside" << 0 << 0 << 0 << 0 << ""
            << "";
        QTest::newRow("Apollo: an XU-069 pasted inside an interrupted XU-069")
            << System_Apollo << "paste inside" << 0 << 0 << 0 << 0 << ""
            << "";
        QTest::newRow("Apollo: a DR-069 dropped inside a pasted interrupted XU-069")
            << System_Apollo << "drop inside" << 0 << 0 << 0 << 0 << ""
            << "";
        // SC-213T 141 (OP-201 at 142, SC-213T/3 at 143) pasted at 50 beside an SC-213T at 51.
        const QString sc = "141:SC-213T 142:OP-201 143:SC-213T/3";
        QTest::newRow("Argus: an interrupted SC-213T's gap pasted onto an SC-213T")
            << System_Argus << "gap on a head" << 1 << 1 << 49 << 1
            << "50:SC-213T 52:SC-213T/3 " + sc << sc;
        // SM-216E 141 (OP-201 at 145) pasted at 197 before an RL-316 at 201.
        const QString sm = "141:SM-216E 142:SM-216E/n 143:SM-216E/n 144:SM-216E/n 145:OP-201 "
                           "146:SM-216E/n 147:SM-216E/n 148:SM-216E/n";
        QTest::newRow("Argus: an interrupted SM-216E's gap pasted onto an RL-316")
            << System_Argus << "gap on a head" << 2 << 4 << 196 << 3
            << sm
                + " 197:SM-216E 198:SM-216E/n 199:SM-216E/n 200:SM-216E/n 202:SM-216E/n "
                  "203:SM-216E/n 204:SM-216E/n"
            << sm;
        // XU-069 141 (XO-160 at 143) pasted at 151 before an XU-069 at 153.
        const QString xu = "141:XU-069 142:XU-069/2 143:XO-160 144:XU-069/4";
        QTest::newRow("Apollo: an interrupted XU-069's gap pasted onto an XU-069")
            << System_Apollo << "gap on a head" << 0 << 2 << 150 << 0
            << xu + " 151:XU-069 152:XU-069/2 154:XU-069/4" << xu;
    }

    void insideAnInterruptedSpan()
    {
        QFETCH(System_t, protocol);
        QFETCH(QString, edit);
        QFETCH(int, copied);
        QFETCH(int, gap);
        QFETCH(int, pastedAt);
        QFETCH(int, gapHead);
        QFETCH(QString, pasted);
        QFETCH(QString, deleted);
        open(protocol);
        const Devices devices = devicesOf(protocol);
        const bool argus = protocol == System_Argus;
        if (edit == "gap on a head") {
            // The interrupted head copied and pasted so that its gap lands on another head.
            const int from = 140;
            placeChainInterruptedInside(devices.multi.at(copied), from, gap, 101);
            placeWhole(devices.multi.at(gapHead), pastedAt + gap);
            copyAt(from);
            pasteAt(pastedAt);
            QCOMPARE(loopOne(), pasted);
        } else {
            // Argus: an SM-216E at 101 (address 100) whose chain an OP-201 at 105 interrupts;
            // Apollo: an XU-069 at 101 whose chain an XO-160 at 103 interrupts.
            const MultiAddress head = argus ? devices.multi.at(2) : devices.multi.at(0);
            const int filled = argus ? 3 : 1;
            placeInterrupted(head, filled, 101, 100);
            const int inside = 100 + filled + 1;
            if (edit == "drop inside") {
                // The interrupted head pasted at 151, then a two-address device dropped on the
                // first address its copy did not fill.
                copyAt(100);
                pasteAt(150);
                QCOMPARE(deviceAt(0, 150)->getPart(), deviceAt(0, 100)->getPart());
                const int twoAddresses = argus ? 302 : 322;
                drop(twoAddresses, 150 + filled + 1);
                QCOMPARE(deviceAt(0, unsigned(150 + filled + 1))->getCategory(), 3);
            } else {
                const int copied = argus ? 320 : 308;
                drop(copied, 50);
                copyAt(50);
                pasteAt(inside);
                QCOMPARE(deviceAt(0, unsigned(inside))->getPart(), deviceAt(0, 50)->getPart());
            }
        }
        QVERIFY(undoStack->count() >= (pasted.isEmpty() ? 2 : 1));
        const QStringList differences = saveAndReopen(QStringLiteral("inside.vesk"));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join('\n')));
        QVERIFY2(orphans().isEmpty(), qPrintable(orphans().join('\n')));
        if (!pasted.isEmpty()) {
            QCOMPARE(loopOne(), pasted);
            deleteAt(pastedAt);
            QCOMPARE(loopOne(), deleted);
        }
        QCOMPARE(wired->dialogs.boxes, 0);
    }

    // A head whose chain a device of one address interrupts, with further addresses of the head
    // after it (Argus: an SM-216E at 101 claiming 102 to 108, an OP-201 at 105; Apollo, the
    // control: an XU-069 at 101 claiming 102 to 104, an XO-160 at 103). Every edit that removes
    // the head removes all its further addresses and leaves the interrupting device; undo brings
    // all of it back. Each state is saved and opened again: every record as it was, the second
    // save byte for byte the first, and no further address without its device.
    void interruptedHeadRemovedWhole_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("edited");

        const QString sm = "101:SM-216E 102:SM-216E/n 103:SM-216E/n 104:SM-216E/n 105:OP-201 "
                           "106:SM-216E/n 107:SM-216E/n 108:SM-216E/n";
        const QString xu = "101:XU-069 102:XU-069/2 103:XO-160 104:XU-069/4";
        const struct {
            System_t protocol;
            const char* name;
            QString original;
            QString edited[4]; // delete, cut and paste at 151, drop and paste on the head
        } layouts[] = {
            { System_Argus, "Argus", sm,
                { "105:OP-201",
                    "105:OP-201 151:SM-216E 152:SM-216E/n 153:SM-216E/n 154:SM-216E/n "
                    "156:SM-216E/n 157:SM-216E/n 158:SM-216E/n",
                    "101:OP-201 105:OP-201", "21:OP-201 101:OP-201 105:OP-201" } },
            { System_Apollo, "Apollo", xu,
                { "103:XO-160", "103:XO-160 151:XU-069 152:XU-069/2 154:XU-069/4",
                    "101:XO-160 103:XO-160", "21:XO-160 101:XO-160 103:XO-160" } },
        };
        const char* edits[] = { "delete", "cut and paste", "drop", "paste" };
        for (const auto& layout : layouts) {
            for (int e = 0; e < 4; ++e) {
                // The paste copies a device of one address placed at 21 beforehand.
                const QString sorted = e == 3
                    ? (layout.protocol == System_Argus ? "21:OP-201 " : "21:XO-160 ")
                        + layout.original
                    : layout.original;
                QTest::addRow("%s: %s", layout.name, edits[e])
                    << layout.protocol << edits[e] << "" << layout.edited[e];
                QTest::addRow("%s: %s, undo", layout.name, edits[e])
                    << layout.protocol << edits[e] << "undo" << sorted;
                QTest::addRow("%s: %s, undo, redo", layout.name, edits[e])
                    << layout.protocol << edits[e] << "undo redo" << layout.edited[e];
            }
        }
    }

    void interruptedHeadRemovedWhole()
    {
        QFETCH(System_t, protocol);
        QFETCH(QString, edit);
        QFETCH(QString, steps);
        QFETCH(QString, edited);
        open(protocol);
        const Devices devices = devicesOf(protocol);
        const bool argus = protocol == System_Argus;
        // The single device's id is 101 in both catalogues: an OP-201, an XO-160.
        placeChainInterruptedInside(
            argus ? devices.multi.at(2) : devices.multi.at(0), 100, argus ? 4 : 2, 101);
        if (edit == "paste") {
            Device single(-1, -1);
            single.loadDefaults(findCatalogueRow(101));
            deviceAt(0, 20)->assignKeepName(single);
        }
        QVERIFY(orphans().isEmpty());

        if (edit == "delete") {
            deleteAt(100);
        } else if (edit == "cut and paste") {
            click(100);
            QTest::keySequence(ui->tbl_loop1, QKeySequence::Cut);
            pasteAt(150);
        } else if (edit == "drop") {
            drop(101, 100);
        } else {
            copyAt(20);
            pasteAt(100);
        }
        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "undo") {
                const int index = undoStack->index();
                undoStack->undo();
                // A cut and paste is two steps: both are undone.
                if (edit == "cut and paste")
                    undoStack->undo();
                QVERIFY(undoStack->index() < index);
            } else {
                undoStack->redo();
                if (edit == "cut and paste")
                    undoStack->redo();
            }
        }
        QCOMPARE(loopOne(), edited);
        QVERIFY2(orphans().isEmpty(), qPrintable(orphans().join('\n')));
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));

        const QString first = dir.filePath(QStringLiteral("interrupted-first.vesk"));
        const QStringList differences = saveAndReopen(QStringLiteral("interrupted-first.vesk"));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join('\n')));
        QCOMPARE(loopOne(), edited);
        QVERIFY2(orphans().isEmpty(), qPrintable(orphans().join('\n')));
        const QString second = dir.filePath(QStringLiteral("interrupted-second.vesk"));
        currentFileName = second;
        window->mainMenuSaveFiles();
        QVERIFY(waitUntilIdle(window));
        const QByteArray firstBytes = fileBytes(first);
        QVERIFY(!firstBytes.isEmpty());
        QVERIFY(firstBytes == fileBytes(second));
        QFile::remove(first);
        QFile::remove(second);
        QCOMPARE(wired->dialogs.boxes, 0);
    }

    // Random layouts: each run a sequence of the window's edits from a seed, then saved and
    // opened again.
    void randomLayouts_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : { 1u, 2u, 3u }) {
            QTest::addRow("Argus, seed %u", seed) << System_Argus << seed;
            QTest::addRow("Apollo, seed %u", seed) << System_Apollo << seed;
        }
    }

    void randomLayouts()
    {
        QFETCH(System_t, protocol);
        QFETCH(quint32, seed);
        open(protocol);
        const Devices devices = devicesOf(protocol);
        QRandomGenerator random(seed);
        // Two interrupted heads to copy from, as earlier files hold them.
        placeInterrupted(devices.multi.at(0), 1, devices.single.at(0), 200);
        placeInterrupted(devices.multi.last(), 1, devices.single.at(1), 220);
        const auto anyId = [&] {
            if (random.bounded(2) == 0)
                return devices.single.at(random.bounded(devices.single.size()));
            return devices.multi.at(random.bounded(devices.multi.size())).head;
        };
        constexpr int Edits = 60;
        QStringList done;
        for (int i = 0; i < Edits; ++i) {
            const int kind = random.bounded(100);
            if (kind < 25) {
                const int id = anyId();
                const int at = addressInOrNear(random);
                drop(id, at);
                done << QStringLiteral("drop %1 at %2").arg(id).arg(at + 1);
            } else if (kind < 40) {
                const int id = anyId();
                const int at = addressInOrNear(random);
                stamp(id, at);
                done << QStringLiteral("stamp %1 at %2").arg(id).arg(at + 1);
            } else if (kind < 70) {
                // A head copied (the interrupted ones among them), pasted onto or inside a span.
                const QList<int> sources = heads();
                const int from
                    = sources.isEmpty() ? 200 : sources.at(random.bounded(sources.size()));
                const int at = addressInOrNear(random);
                copyAt(from);
                pasteAt(at);
                done << QStringLiteral("paste from %1 at %2").arg(from + 1).arg(at + 1);
            } else if (kind < 82) {
                const int at = addressInOrNear(random);
                deleteAt(at);
                done << QStringLiteral("delete at %1").arg(at + 1);
            } else if (kind < 95 && undoStack->canUndo()) {
                undoStack->undo();
                done << QStringLiteral("undo");
            } else if (undoStack->canRedo()) {
                undoStack->redo();
                done << QStringLiteral("redo");
            }
        }
        QVERIFY(recountMatchesCounters());
        const QStringList differences
            = saveAndReopen(QStringLiteral("random-%1-%2.vesk").arg(int(protocol)).arg(seed));
        QVERIFY2(differences.isEmpty(),
            qPrintable(differences.mid(0, 12).join('\n') + "\nafter: " + done.join(", ")));
        QCOMPARE(wired->dialogs.boxes, 0);
    }
};

QTEST_MAIN(TestLoopsRoundTrip)
#include "tst_loopsroundtrip.moc"
