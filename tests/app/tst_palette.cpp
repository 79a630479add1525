// The device palette in the real main window, over the catalogues the build made: the tree per
// protocol against the expected text, the tone list and the protocol marks, the filter line, the
// press that shows a catalogue record and starts a drag, the drag delivered to the loop grid and
// list, stamp mode with its cursor, rows whose pictures are missing or broken, and a screenshot of
// the palette per protocol.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "tests/app/dragdelivery.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/wiredwindow.h"
#include "tests/common/loopgridcell.h"
#include "tests/common/treelines.h"
#include "views/customlisttableview.h"
#include "views/customtableview.h"
#include "views/listdevicesdelegate.h"
#include "views/myproxyfiltermodel.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

#include "ui_mainspace.h"

Q_DECLARE_METATYPE(System_t)

namespace {

QStringList expectedTree(const QString& protocol)
{
    QFile file(
        QStringLiteral(PANELCONFIG_SOURCE_DIR "/tests/app/data/palette_%1.txt").arg(protocol));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return { QStringLiteral("cannot read ") + file.fileName() };
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool everyNodeExpanded(const QTreeView* tree, const QModelIndex& parent = {})
{
    const QAbstractItemModel* model = tree->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (model->hasChildren(index)
            && (!tree->isExpanded(index) || !everyNodeExpanded(tree, index)))
            return false;
    }
    return true;
}

// The width column 0 needs to show every row of the tree whole: its indentation and the width
// its painter asks for.
int widestRow(const QTreeView* tree, const QModelIndex& parent = {})
{
    int widest = 0;
    const QAbstractItemModel* model = tree->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        widest = qMax(widest,
            tree->visualRect(index).left() - tree->columnViewportPosition(0)
                + tree->sizeHintForIndex(index).width());
        widest = qMax(widest, widestRow(tree, index));
    }
    return widest;
}

QStringList comboTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The drag payload the palette made, copied before the toolkit frees the drag.
struct Payload {
    QString text;
    QImage image;
    std::unique_ptr<QMimeData> mimeData() const
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        if (!image.isNull())
            data->setImageData(image);
        return data;
    }
};

// The ten catalogue rows of the device property panel, captions and values.
QWidgetList catalogueRows(const Ui::MainSpace* ui)
{
    return { ui->lbl_id, ui->txt_info_deviceId, ui->lbl_description, ui->txt_info_deviceDescription,
        ui->lbl_voltage, ui->txt_info_deviceCode, ui->lbl_type, ui->txt_info_deviceType,
        ui->lbl_subType, ui->txt_info_deviceSubType };
}

} // namespace

class TestPalette : public QObject, private WindowUnderTest
{
    Q_OBJECT

    // The window shown, over the protocol given (its palette rebuilt as a project file would).
    void open(System_t protocol = System_Apollo)
    {
        QVERIFY(openWindow());
        useProtocol(protocol);
    }

    void useProtocol(System_t protocol)
    {
        if (MainSpace::setup_System_type(protocol))
            emit window->updateDevicesInTreeView();
        QCOMPARE(MainSpace::get_System_type(), protocol);
    }

    QModelIndex paletteItem(const QString& part) const
    {
        const QModelIndexList found = ui->treeView_devices->model()->match(
            ui->treeView_devices->model()->index(0, 0), Qt::DisplayRole, part + QLatin1Char(' '), 1,
            Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.value(0);
    }

    // Presses the palette row with the given part text; the payload of the drag it started, if
    // any. QDrag::exec returns at once offscreen; the drag object lives until events run.
    Payload pressPalette(const QString& part, bool* dragged = nullptr)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QModelIndex index = paletteItem(part);
        if (!index.isValid())
            return {};
        ui->treeView_devices->scrollTo(index);
        const QPoint at = ui->treeView_devices->visualRect(index).center();
        QTest::mousePress(ui->treeView_devices->viewport(), Qt::LeftButton, {}, at);
        const QList<QDrag*> drags = window->findChildren<QDrag*>();
        Payload payload;
        if (drags.size() == 1 && drags.first()->mimeData()) {
            payload.text = drags.first()->mimeData()->text();
            payload.image = qvariant_cast<QImage>(drags.first()->mimeData()->imageData());
        }
        if (dragged)
            *dragged = !drags.isEmpty();
        QTest::mouseRelease(ui->treeView_devices->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return payload;
    }

    QPoint gridCell(int address) const
    {
        const QModelIndex index = loopGridCell(ui->tbl_loop1->model(), address);
        ui->tbl_loop1->scrollTo(index);
        return ui->tbl_loop1->visualRect(index).center();
    }

    QPoint listRow(int address) const
    {
        const QModelIndex index = ui->lst_loop1->model()->index(address, 1);
        ui->lst_loop1->scrollTo(index);
        return ui->lst_loop1->visualRect(index).center();
    }

    static QString partAt(int address) { return deviceAt(0, unsigned(address))->getPart(); }

    QString partOfRow(int row) const
    {
        return currentComponentCatalogue()->text(row, CatalogueColumn::Part);
    }

    void selectGridCells(const QList<int>& addresses)
    {
        QItemSelectionModel* selection = ui->tbl_loop1->selectionModel();
        selection->clear();
        for (int a : addresses)
            selection->select(
                loopGridCell(ui->tbl_loop1->model(), a), QItemSelectionModel::Select);
    }

    void setStamp(bool on)
    {
        if (ui->btn_stamp->isChecked() != on)
            QTest::mouseClick(ui->btn_stamp, Qt::LeftButton);
        QCOMPARE(ui->btn_stamp->isChecked(), on);
    }

private slots:
    void cleanup()
    {
        wired.reset();
        window = nullptr;
        ui = nullptr;
    }

    void treePerProtocol_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("tones");
        QTest::addColumn<bool>("argusMark");
        QStringList apolloFirstTones;
        for (int k = 0; k < 15; ++k)
            apolloFirstTones << apolloToneNames.at(2 * k);
        QTest::newRow("Argus") << System_Argus << "argus" << sounderToneNames << true;
        QTest::newRow("Apollo") << System_Apollo << "apollo" << apolloFirstTones << false;
    }

    void treePerProtocol()
    {
        QFETCH(System_t, protocol);
        QFETCH(QString, name);
        QFETCH(QStringList, tones);
        QFETCH(bool, argusMark);
        open(protocol);

        QTreeView* tree = ui->treeView_devices;
        QCOMPARE(tree->model(), paletteFilterProxy);
        QCOMPARE(paletteFilterProxy->sourceModel(), paletteModel);
        QCOMPARE(tree->itemDelegate(), listDevicesDelegate);
        QCOMPARE(treeLines(tree->model()), expectedTree(name));
        QCOMPARE(
            paletteModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("All Devices"));
        QCOMPARE(paletteModel->invisibleRootItem()->text(), QStringLiteral("All Devices"));
        QCOMPARE(paletteModel->columnCount(), 1);
        QVERIFY(everyNodeExpanded(tree));
        QCOMPARE(ui->txt_filterDevices->placeholderText(), QStringLiteral(" Filter "));

        // Headings carry the tag, devices their catalogue row, text "part description" and icon.
        const ComponentCatalogue& catalogue = *currentComponentCatalogue();
        QCOMPARE(paletteDeviceItems.size(), catalogue.rowCount());
        for (int row = 0; row < catalogue.rowCount(); ++row) {
            QStandardItem* item = paletteDeviceItems.at(row);
            QVERIFY(item);
            QCOMPARE(item->data(Qt::UserRole).toInt(), row);
            QCOMPARE(item->text(),
                catalogue.text(row, CatalogueColumn::Part) + ' '
                    + catalogue.text(row, CatalogueColumn::Description));
            QVERIFY(!item->icon().isNull());
            QVERIFY(!item->isEditable());
            // Shown exactly when the expected tree names it.
            const bool listed = expectedTree(name).filter('/' + item->text()).size() == 1;
            QCOMPARE(item->model() == paletteModel, listed);
        }
        const QModelIndex first = tree->model()->index(0, 0);
        QCOMPARE(first.data(Qt::UserRole).toString(), QStringLiteral("bold"));
        QVERIFY(!(first.flags() & Qt::ItemIsSelectable));

        QCOMPARE(comboTexts(ui->cmb_info_tone), tones);
        QCOMPARE(ui->actionArgus->isChecked(), argusMark);
        QCOMPARE(ui->actionApollo->isChecked(), !argusMark);
    }

    void brokenPicturesDrawNoPicture()
    {
        // A catalogue whose picture bytes are missing, cut after the file's header or no picture
        // at all: those rows are drawn without a picture, the others with theirs, and a press on
        // one still shows its record and drags it, without a picture.
        open(System_Argus);
        const ComponentCatalogue& argus = *argusComponentCatalogue();
        QVector<QVector<QVariant>> rows;
        QList<int> listed; // rows the palette shows
        for (int r = 0; r < argus.rowCount(); ++r) {
            QVector<QVariant> row;
            for (int c = 0; c < argus.columnCount(); ++c)
                row << argus.value(r, c);
            rows << row;
            if (argus.intValue(r, CatalogueColumn::Variant) >= 1
                && paletteItem(partOfRow(r)).isValid())
                listed << r;
        }
        QVERIFY(listed.size() >= 4);
        const QByteArray picture = argus.bytes(listed.at(3), CatalogueColumn::Picture);
        QVERIFY(!QImage::fromData(picture).isNull());
        const QList<QByteArray> broken { QByteArray(), picture.left(40), QByteArray("no picture") };
        for (int k = 0; k < broken.size(); ++k)
            rows[listed.at(k)][CatalogueColumn::Picture] = broken.at(k);
        installComponentCatalogues(ComponentCatalogue(rows), *apolloComponentCatalogue());
        useProtocol(System_Argus);

        QTreeView* tree = ui->treeView_devices;
        // The stamp's starting row is shown current, highlighted: the pictures are read without.
        tree->clearSelection();
        for (int k = 0; k < 4; ++k) {
            const QString part = partOfRow(listed.at(k));
            const QModelIndex index = paletteItem(part);
            QVERIFY(index.isValid());
            tree->scrollTo(index);
            const QImage shot = tree->viewport()->grab().toImage();
            const QRect row = tree->visualRect(index);
            // The left half of where the picture goes (10 pixels in, 3 down, at most 20 square):
            // a row without a picture has its text 20 pixels in.
            const QRect place
                = QRect(row.left() + 10, row.top() + 3, 9, 20).intersected(shot.rect());
            QSet<QRgb> colours;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    colours.insert(shot.pixel(x, y));
            const bool pictureDrawn = colours.size() > 1;
            QVERIFY2(pictureDrawn == (k == 3), qPrintable(part));
        }

        bool dragged = false;
        const QString part = partOfRow(listed.at(1));
        const Payload payload = pressPalette(part, &dragged);
        QVERIFY(dragged);
        QVERIFY(payload.image.isNull());
        QCOMPARE(ui->txt_info_deviceCode->text(), part);
    }

    void rebuildKeepsOneToneListAndFreesItems()
    {
        // Back and forth: each build replaces the tone list and the items of the last build.
        open(System_Apollo);
        for (System_t protocol : { System_Argus, System_Apollo, System_Argus, System_Argus }) {
            MainSpace::setup_System_type(protocol);
            emit window->updateDevicesInTreeView();
            QCOMPARE(ui->cmb_info_tone->count(), protocol == System_Argus ? 31 : 15);
            QCOMPARE(paletteDeviceItems.size(), currentComponentCatalogue()->rowCount());
        }
        QCOMPARE(treeLines(ui->treeView_devices->model()), expectedTree(QStringLiteral("argus")));
    }

    void repeaterEmptiesTreeOnly()
    {
        open(System_Argus);
        const QStringList tones = comboTexts(ui->cmb_info_tone);
        useProtocol(System_Repeater);
        emit window->updateDevicesInTreeView();
        QCOMPARE(paletteModel->rowCount(), 0);
        QVERIFY(paletteDeviceItems.isEmpty());
        QCOMPARE(ui->treeView_devices->model()->rowCount(), 0);
        QCOMPARE(comboTexts(ui->cmb_info_tone), tones);
        QVERIFY(ui->actionArgus->isChecked());
        QVERIFY(!ui->actionApollo->isChecked());
        // The stamp has nothing to place from.
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(4));
        QVERIFY(deviceAt(0, 4)->isEmpty());
        QCOMPARE(undoStack->count(), 0);
    }

    void windowFilter()
    {
        open(System_Argus);
        QTest::keyClicks(ui->txt_filterDevices, QStringLiteral("call"));
        QCOMPARE(ui->txt_filterDevices->text(), QStringLiteral("call"));
        const QStringList calls { "Call Points", "Call Points/CP-208 Manual call point",
            "Call Points/CP-208W Manual call point, weatherproof",
            "Call Points/CP-218 Manual call point with isolator", "Wireless",
            "Wireless/RC-308 Radio manual call point" };
        QCOMPARE(treeLines(ui->treeView_devices->model()), calls);
        QVERIFY(everyNodeExpanded(ui->treeView_devices));

        // The text survives a rebuild and still applies, now to the Apollo tree.
        useProtocol(System_Apollo);
        QCOMPARE(treeLines(ui->treeView_devices->model()),
            (QStringList { "Call Points", "Call Points/XP-136 Manual call point",
                "Call Points/DP-137 Manual call point with indicator",
                "Call Points/SP-136 Manual call point, weatherproof",
                // "Intrinsically" holds "call" too.
                "Intrinsically Safe",
                "Intrinsically Safe/IO-001 Intrinsically safe optical smoke detector",
                "Intrinsically Safe/IH-006 Intrinsically safe heat detector",
                "Intrinsically Safe/IP-136 Intrinsically safe manual call point", "Wireless",
                "Wireless/RC-138 Radio manual call point" }));
        QVERIFY(everyNodeExpanded(ui->treeView_devices));

        ui->txt_filterDevices->clear();
        QCOMPARE(treeLines(ui->treeView_devices->model()), expectedTree(QStringLiteral("apollo")));
    }

    // The column is as wide as the catalogue's longest name, whatever the filter shows: measured
    // when the palette is built for a catalogue and when its font changes.
    void columnPerCatalogueAndFont()
    {
        open(System_Argus);
        QTreeView* tree = ui->treeView_devices;
        const int argus = tree->columnWidth(0);
        QCOMPARE(argus, widestRow(tree));
        // A filter leaves a short name or two; the column keeps the catalogue's width.
        QTest::keyClicks(ui->txt_filterDevices, QStringLiteral("CP-208W"));
        QCOMPARE(tree->model()->rowCount(), 1);
        QVERIFY(widestRow(tree) < argus);
        QCOMPARE(tree->columnWidth(0), argus);
        // Built for another catalogue under the same filter: as wide as that catalogue's longest.
        useProtocol(System_Apollo);
        ui->txt_filterDevices->clear();
        QCOMPARE(tree->columnWidth(0), widestRow(tree));
        QVERIFY(tree->columnWidth(0) != argus);
        // A larger font: wider names, a wider column.
        const int apollo = tree->columnWidth(0);
        QFont larger = tree->font();
        // The window's type is set in pixels; a font in points grows the same way.
        if (larger.pixelSize() > 0)
            larger.setPixelSize(larger.pixelSize() * 2);
        else
            larger.setPointSizeF(larger.pointSizeF() * 2);
        tree->setFont(larger);
        QVERIFY(tree->columnWidth(0) > apollo);
        QCOMPARE(tree->columnWidth(0), widestRow(tree));
        QVERIFY(window->grab().save(WiredWindow::screenshotPath("palette_larger_font")));
    }

    void pressShowsRecordAndDrags_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subType");
        QTest::addColumn<bool>("typeRowsShown");
        QTest::newRow("Argus") << System_Argus << "OP-211" << 8 << "109"
                               << "1"
                               << "1" << true;
        QTest::newRow("Argus multi-tone sounder") << System_Argus << "SN-212M" << 59 << "402"
                                                  << "12"
                                                  << "31" << true;
        QTest::newRow("Apollo packed 37") << System_Apollo << "IO-001" << 67 << "601"
                                          << "1"
                                          << "5" << false;
        QTest::newRow("Apollo") << System_Apollo << "XO-160H" << 2 << "103"
                                << "160"
                                << "3" << false;
    }

    void pressShowsRecordAndDrags()
    {
        QFETCH(System_t, protocol);
        QFETCH(QString, part);
        QFETCH(int, row);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(QString, subType);
        QFETCH(bool, typeRowsShown);
        open(protocol);
        QCOMPARE(partOfRow(row), part);
        // Every catalogue row hidden first: the press shows the description and part rows, the
        // type rows for Argus only, and leaves the id rows hidden.
        for (QWidget* w : catalogueRows(ui))
            w->hide();
        QGraphicsScene* before = infoPanelScene;

        bool dragged = false;
        const Payload payload = pressPalette(part, &dragged);
        QVERIFY(dragged);
        QCOMPARE(payload.text, QStringLiteral("new@~@") + id);
        QVERIFY(!payload.image.isNull());
        QCOMPARE(payload.image,
            QImage::fromData(currentComponentCatalogue()->bytes(row, CatalogueColumn::Picture)));

        QCOMPARE(ui->txt_info_deviceId->text(), id);
        QCOMPARE(ui->txt_info_deviceCode->text(), part);
        QCOMPARE(ui->txt_info_deviceDescription->toPlainText(),
            currentComponentCatalogue()->text(row, CatalogueColumn::Description));
        QCOMPARE(ui->txt_info_deviceType->text(), type);
        QCOMPARE(ui->txt_info_deviceSubType->text(), subType);
        QCOMPARE(ui->selector_info->currentWidget(), ui->page_deviceInfo);
        QVERIFY(!ui->lbl_description->isHidden());
        QVERIFY(!ui->txt_info_deviceDescription->isHidden());
        QVERIFY(!ui->lbl_voltage->isHidden());
        QVERIFY(!ui->txt_info_deviceCode->isHidden());
        QCOMPARE(!ui->lbl_type->isHidden(), typeRowsShown);
        QCOMPARE(!ui->txt_info_deviceSubType->isHidden(), typeRowsShown);
        QVERIFY(ui->lbl_id->isHidden());
        QVERIFY(ui->txt_info_deviceId->isHidden());
        // A new picture scene, holding the catalogue picture.
        QVERIFY(infoPanelScene && infoPanelScene != before);
        QCOMPARE(infoPanelScene->items().size(), 1);

        // The pressed row is what the stamp places now.
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(7));
        QCOMPARE(partAt(7), part);
    }

    void headingPressDoesNothing()
    {
        open(System_Apollo);
        ui->txt_info_deviceId->setText(QStringLiteral("unchanged"));
        QGraphicsScene* before = infoPanelScene;
        const QModelIndex xp95
            = ui->treeView_devices->model()
                  ->match(ui->treeView_devices->model()->index(0, 0), Qt::DisplayRole,
                      QStringLiteral("XP95"), 1, Qt::MatchExactly | Qt::MatchRecursive)
                  .value(0);
        QVERIFY(xp95.isValid());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mousePress(ui->treeView_devices->viewport(), Qt::LeftButton, {},
            ui->treeView_devices->visualRect(xp95).center());
        QVERIFY(window->findChildren<QDrag*>().isEmpty());
        QTest::mouseRelease(ui->treeView_devices->viewport(), Qt::LeftButton, {},
            ui->treeView_devices->visualRect(xp95).center());
        QCOMPARE(ui->txt_info_deviceId->text(), QStringLiteral("unchanged"));
        QCOMPARE(infoPanelScene, before);
        QVERIFY(!ui->treeView_devices->selectionModel()->isSelected(xp95));

        // Stamping still places row 1: the heading press did not change the stamp row.
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(3));
        QCOMPARE(partAt(3), partOfRow(1));
    }

    void dragOntoEmptyCell_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid") << true;
        QTest::newRow("list") << false;
    }

    void dragOntoEmptyCell()
    {
        QFETCH(bool, grid);
        open(System_Argus);
        deviceAt(0, 12)->setName(QStringLiteral("Reception"));
        const Payload payload = pressPalette(QStringLiteral("HT-203"));
        QCOMPARE(payload.text, QStringLiteral("new@~@103"));
        const auto data = payload.mimeData();

        if (grid)
            deliverDrag(ui->tbl_loop1->viewport(), gridCell(12), data.get());
        else
            deliverDrag(ui->lst_loop1->viewport(), listRow(12), data.get());

        Device* placed = deviceAt(0, 12);
        QCOMPARE(placed->getPart(), QStringLiteral("HT-203"));
        QCOMPARE(placed->getName(), QStringLiteral("Reception"));
        QVERIFY(deviceAt(0, 11)->isEmpty());
        QVERIFY(deviceAt(0, 13)->isEmpty());
        QCOMPARE(undoStack->count(), 1);
        undoStack->undo();
        QVERIFY(deviceAt(0, 12)->isEmpty());
        QCOMPARE(deviceAt(0, 12)->getName(), QStringLiteral("Reception"));
        undoStack->redo();
        QCOMPARE(deviceAt(0, 12)->getPart(), QStringLiteral("HT-203"));
    }

    void dragOntoSelectedCells()
    {
        open(System_Argus);
        const Payload payload = pressPalette(QStringLiteral("CP-208W"));
        const auto data = payload.mimeData();
        selectGridCells({ 21, 23, 25 });
        deliverDrag(ui->tbl_loop1->viewport(), gridCell(23), data.get());
        for (int a : { 21, 23, 25 })
            QCOMPARE(partAt(a), QStringLiteral("CP-208W"));
        QVERIFY(deviceAt(0, 22)->isEmpty());
        QVERIFY(deviceAt(0, 24)->isEmpty());
        QCOMPARE(undoStack->count(), 1);
        undoStack->undo();
        for (int a : { 21, 23, 25 })
            QVERIFY(deviceAt(0, a)->isEmpty());
    }

    void dragBringsChain_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("grid") << false;
        QTest::newRow("list") << true;
    }

    void dragBringsChain()
    {
        QFETCH(bool, list);
        // The Apollo four-way unit occupies three further addresses, each a chained entry.
        open(System_Apollo);
        const Payload payload = pressPalette(QStringLiteral("XU-069"));
        const auto data = payload.mimeData();
        if (list) {
            ui->tab_tableList->setCurrentWidget(ui->tab_listView);
            deliverDrag(ui->lst_loop1->viewport(), listRow(40), data.get());
        } else {
            deliverDrag(ui->tbl_loop1->viewport(), gridCell(40), data.get());
        }
        QCOMPARE(partAt(40), QStringLiteral("XU-069"));
        QCOMPARE(partAt(41), QStringLiteral("XU-069/2"));
        QCOMPARE(partAt(42), QStringLiteral("XU-069/3"));
        QCOMPARE(partAt(43), QStringLiteral("XU-069/4"));
        QVERIFY(deviceAt(0, 44)->isEmpty());
        QCOMPARE(undoStack->count(), 1);
        // The property panel shows what is selected after the drop: the drop cell alone.
        QCOMPARE(ui->txt_info_deviceId->text(), QStringLiteral("41"));
        QCOMPARE(ui->txt_info_deviceCode->text(), QStringLiteral("XU-069"));
        QCOMPARE(ui->lbl_info_deviceTotal->text(), QStringLiteral("1"));
        undoStack->undo();
        for (int a = 40; a <= 43; ++a)
            QVERIFY(deviceAt(0, a)->isEmpty());
    }

    // An XI-230 is a head with extra addresses whose linked entry the catalogue lacks: it fills
    // its own address alone. A multi-address device dropped before or over it is refused, as over
    // any device with extra addresses; a paste replaces what it lands on, the XI-230 included.
    void multiAddressOverAnXi230_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QStringList>("after"); // addresses 8 to 12
        const QString none;
        const QStringList kept = { none, none, "XI-230", "OP-201", none };
        QTest::newRow("drop IM-209D before it") << "IM-209D" << 9 << false << kept;
        QTest::newRow("drop SC-213T two before it") << "SC-213T" << 8 << false << kept;
        QTest::newRow("drop IM-209D on it") << "IM-209D" << 10 << false << kept;
        QTest::newRow("drop SC-213T on it") << "SC-213T" << 10 << false << kept;
        QTest::newRow("paste IM-209D before it")
            << "IM-209D" << 9 << true
            << QStringList { none, "IM-209D", "IM-209D/2", "OP-201", none };
        QTest::newRow("paste SC-213T two before it")
            << "SC-213T" << 8 << true
            << QStringList { "SC-213T", "SC-213T/2", "SC-213T/3", "OP-201", none };
        QTest::newRow("paste IM-209D on it")
            << "IM-209D" << 10 << true << QStringList { none, none, "IM-209D", "IM-209D/2", none };
    }

    void multiAddressOverAnXi230()
    {
        QFETCH(QString, part);
        QFETCH(int, address);
        QFETCH(bool, paste);
        QFETCH(QStringList, after);
        open(System_Argus);
        const auto drop = [this](const QString& dropped, int at) {
            const Payload payload = pressPalette(dropped);
            QVERIFY(!payload.text.isEmpty());
            const auto data = payload.mimeData();
            deliverDrag(ui->tbl_loop1->viewport(), gridCell(at), data.get());
        };
        drop(QStringLiteral("XI-230"), 10);
        drop(QStringLiteral("OP-201"), 11);
        QCOMPARE(partAt(10), QStringLiteral("XI-230"));
        QCOMPARE(partAt(11), QStringLiteral("OP-201"));
        int steps = 2;
        if (paste) {
            // Copied from address 0 with the keys, pasted with the keys on the address.
            drop(part, 0);
            ++steps;
            QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(0));
            QTest::keySequence(ui->tbl_loop1, QKeySequence::Copy);
            QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
            QTest::keySequence(ui->tbl_loop1, QKeySequence::Paste);
            ++steps;
        } else {
            drop(part, address);
        }
        QStringList parts;
        for (int a = 8; a <= 12; ++a)
            parts << partAt(a);
        QCOMPARE(parts, after);
        QCOMPARE(undoStack->count(), steps);
        if (paste) { // undone, the XI-230 and the device after it are back
            undoStack->undo();
            QCOMPARE(partAt(10), QStringLiteral("XI-230"));
            QCOMPARE(partAt(11), QStringLiteral("OP-201"));
            QVERIFY(deviceAt(0, 9)->isEmpty());
        }
    }

    void foreignDragsPlaceNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withImage");
        QTest::newRow("all-devices drag") << "0,4,3," << true;
        QTest::newRow("other program's text") << "hello from elsewhere" << true;
        QTest::newRow("an id the catalogue lacks") << "new@~@99999" << true;
        QTest::newRow("palette text without image") << "new@~@103" << false;
    }

    void foreignDragsPlaceNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, withImage);
        open(System_Argus);
        Payload payload { text, QImage() };
        if (withImage)
            payload.image = pressPalette(QStringLiteral("HT-203")).image;
        const auto data = payload.mimeData();
        deliverDrag(ui->tbl_loop1->viewport(), gridCell(30), data.get());
        deliverDrag(ui->lst_loop1->viewport(), listRow(31), data.get());
        QVERIFY(deviceAt(0, 30)->isEmpty());
        QVERIFY(deviceAt(0, 31)->isEmpty());
        QCOMPARE(undoStack->count(), 0);
    }

    void stampAfterStartUp_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid") << true;
        QTest::newRow("list") << false;
    }

    void stampAfterStartUp()
    {
        QFETCH(bool, grid);
        open(System_Apollo);
        setStamp(true);
        QWidget* viewport = grid ? ui->tbl_loop1->viewport() : ui->lst_loop1->viewport();
        const QPoint at = grid ? gridCell(5) : listRow(5);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // Catalogue row 1: no palette press has chosen another.
        QCOMPARE(partAt(5), partOfRow(1));
        QCOMPARE(undoStack->count(), 1);
        // The view's selection routine, run after the placement, shows the placed device in the
        // device panel: its address and part number, and on Apollo no type rows.
        QCOMPARE(shownDeviceAddress, 5);
        QCOMPARE(ui->lbl_id->text(), QStringLiteral("Address :"));
        QCOMPARE(ui->txt_info_deviceId->text(), QStringLiteral("6"));
        QCOMPARE(ui->txt_info_deviceCode->text(), partOfRow(1));
        QVERIFY(ui->lbl_type->isHidden());

        // A release that meets no cell places nothing and leaves nothing selected, so the panel
        // keeps what the stamp itself shows: all ten catalogue rows, the id row named "Id :".
        window->stampRoutine(QPointF(-20, -20), grid);
        QCOMPARE(undoStack->count(), 1);
        for (QWidget* w : catalogueRows(ui))
            QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
        QCOMPARE(ui->lbl_id->text(), QStringLiteral("Id :"));
        QCOMPARE(ui->txt_info_deviceId->text(),
            currentComponentCatalogue()->text(1, CatalogueColumn::Id));
        QCOMPARE(ui->txt_info_deviceCode->text(), partOfRow(1));

        // A right click places nothing.
        QTest::mouseClick(viewport, Qt::RightButton, {}, grid ? gridCell(6) : listRow(6));
        QVERIFY(deviceAt(0, 6)->isEmpty());
        QCOMPARE(undoStack->count(), 1);

        undoStack->undo();
        QVERIFY(deviceAt(0, 5)->isEmpty());
    }

    void stampOnSelectedCells()
    {
        // Stamp on, a drag selection across three cells: its release on a selected cell places
        // the type on each of them.
        open(System_Argus);
        pressPalette(QStringLiteral("SN-212"));
        setStamp(true);
        QWidget* viewport = ui->tbl_loop1->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, gridCell(50));
        QMouseEvent move(QEvent::MouseMove, gridCell(52), viewport->mapToGlobal(gridCell(52)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, gridCell(52));
        for (int a : { 50, 51, 52 })
            QCOMPARE(partAt(a), QStringLiteral("SN-212"));
        QVERIFY(deviceAt(0, 53)->isEmpty());
        QCOMPARE(undoStack->count(), 1);

        // A click on a cell outside the selection places only there.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, gridCell(60));
        QCOMPARE(partAt(60), QStringLiteral("SN-212"));
        QVERIFY(deviceAt(0, 61)->isEmpty());
        QCOMPARE(undoStack->count(), 2);
    }

    void stampOffOnlySelects()
    {
        open(System_Argus);
        pressPalette(QStringLiteral("SN-212"));
        setStamp(true);
        setStamp(false);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(8));
        QTest::mouseClick(ui->lst_loop1->viewport(), Qt::LeftButton, {}, listRow(9));
        QVERIFY(deviceAt(0, 8)->isEmpty());
        QVERIFY(deviceAt(0, 9)->isEmpty());
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(ui->lst_loop1->selectionModel()->isRowSelected(9, QModelIndex()));
    }

    void deleteWithStampOn_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid") << true;
        QTest::newRow("list") << false;
    }

    void deleteWithStampOn()
    {
        QFETCH(bool, grid);
        open(System_Argus);
        setStamp(true);
        QAbstractItemView* view = grid ? static_cast<QAbstractItemView*>(ui->tbl_loop1)
                                       : static_cast<QAbstractItemView*>(ui->lst_loop1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, grid ? gridCell(15) : listRow(15));
        QCOMPARE(partAt(15), partOfRow(1));
        QCOMPARE(undoStack->count(), 1);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(deviceAt(0, 15)->isEmpty());
        QCOMPARE(undoStack->count(), 2);
        undoStack->undo();
        QCOMPARE(partAt(15), partOfRow(1));
    }

    void stampRowBackToOneAfterOpenSwitchesProtocol()
    {
        // An Argus project, then an Apollo row pressed in the palette.
        open(System_Argus);
        QTemporaryDir folder;
        const QString project = folder.filePath(QStringLiteral("argus.vesk"));
        wired->dialogs.files.enqueue(project);
        window->mainMenuSaveasFiles();
        QVERIFY(waitUntilIdle(window));
        useProtocol(System_Apollo);
        pressPalette(QStringLiteral("DA-049"));

        wired->dialogs.files.enqueue(project);
        ui->actionOpen->trigger();
        QVERIFY(waitUntilIdle(window));
        QTRY_COMPARE(MainSpace::get_System_type(), System_Argus);
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(2));
        QCOMPARE(partAt(2), partOfRow(1)); // row 1 of the Argus catalogue
    }

    void stampOnShiftOrCtrlSelection_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::addColumn<int>("releasedOn");
        QTest::addColumn<QList<int>>("placed");
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 22 << QList<int> { 20, 22 };
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 21 << QList<int> { 20, 21, 22 };
    }

    void stampOnShiftOrCtrlSelection()
    {
        QFETCH(int, modifier);
        QFETCH(int, releasedOn);
        QFETCH(QList<int>, placed);
        open(System_Argus);
        pressPalette(QStringLiteral("SN-212"));
        QWidget* viewport = ui->tbl_loop1->viewport();
        // Cells chosen with the stamp off, then a click on one of them with the stamp on.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, gridCell(20));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::KeyboardModifiers(modifier), gridCell(22));
        setStamp(true);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, gridCell(releasedOn));
        for (int address = 19; address <= 23; ++address) {
            if (placed.contains(address))
                QCOMPARE(partAt(address), QStringLiteral("SN-212"));
            else
                QVERIFY2(deviceAt(0, unsigned(address))->isEmpty(), qPrintable(partAt(address)));
        }
        QCOMPARE(undoStack->count(), 1); // one step
    }

    void stampRowBackToOneAfterNewPanel()
    {
        open(System_Apollo);
        pressPalette(QStringLiteral("DA-049"));
        window->DoNewPanel();
        QTRY_VERIFY_WITH_TIMEOUT(window->wizard(), 10000);
        window->wizard()->reject(); // the wizard's answers, empty: Apollo again
        QTRY_VERIFY_WITH_TIMEOUT(!window->wizard() || !window->wizard()->isVisible(), 10000);
        QCOMPARE(MainSpace::get_System_type(), System_Apollo);
        setStamp(true);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(2));
        QCOMPARE(partAt(2), partOfRow(1));
    }

    void stampCursor()
    {
        open(System_Apollo);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        setStamp(true);
        const QCursor stamp = window->cursor();
        QCOMPARE(stamp.shape(), Qt::BitmapCursor);
        const QPixmap picture = stamp.pixmap();
        QCOMPARE(picture.height(), 25);
        QCOMPARE(stamp.hotSpot(), QPoint(picture.width() / 2, picture.height() / 2));
        // The drawing's background is transparent, so only the stamp shows around the pointer.
        const QImage image = picture.toImage();
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(!ui->btn_stamp->icon().isNull());

        setStamp(false);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    }

    void screenshots_data()
    {
        QTest::addColumn<System_t>("protocol");
        QTest::addColumn<QString>("name");
        QTest::newRow("Argus") << System_Argus << "palette_argus";
        QTest::newRow("Apollo") << System_Apollo << "palette_apollo";
    }

    void screenshots()
    {
        QFETCH(System_t, protocol);
        QFETCH(QString, name);
        open(protocol);
        // Wide enough that the palette's column shows whole device texts.
        window->resize(2400, 1100);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY_WITH_TIMEOUT(ui->treeView_devices->width() >= 450, 10000);
        const QModelIndex item = paletteItem(
            protocol == System_Argus ? QStringLiteral("MS-205") : QStringLiteral("XH-192"));
        ui->treeView_devices->setCurrentIndex(item);
        // The palette's column: the filter line, the stamp button and the tree.
        const QRect column
            = QRect(
                ui->txt_filterDevices->mapTo(window, QPoint(0, 0)), ui->txt_filterDevices->size())
                  .united(QRect(ui->treeView_devices->mapTo(window, QPoint(0, 0)),
                      ui->treeView_devices->size()))
                  .united(QRect(ui->btn_stamp->mapTo(window, QPoint(0, 0)), ui->btn_stamp->size()))
                  .adjusted(-4, -4, 4, 4);
        const QPixmap shot = window->grab(column);
        QVERIFY(shot.width() >= 150 && shot.height() >= 300);
        QVERIFY(shot.save(WiredWindow::screenshotPath(name)));
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
