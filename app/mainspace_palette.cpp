// The device catalogue palette, its filter and stamp mode: the tree of the current catalogue's
// device types under their headings, the press that shows a type's record and drags it onto a
// loop, and the stamp that places the type last pressed wherever the engineer clicks a loop.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/componentcatalogue.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "views/customlisttableview.h"
#include "views/customtableview.h"
#include "views/encodedpictureicon.h"
#include "views/listdevicesdelegate.h"
#include "views/myproxyfiltermodel.h"

#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTreeView>

#include <map>
#include <memory>

#include "ui_mainspace.h"

namespace {

const QString allDevicesHeader = QStringLiteral("All Devices");
constexpr int dragPictureSide = 150; // the drag's picture fits 150 x 150
constexpr int stampCursorHeight = 25;

// The palette's headings. Some exist only for Apollo, one only for Argus.
const QString detectors = QStringLiteral("Detectors");
const QString callPoints = QStringLiteral("Call Points");
const QString modules = QStringLiteral("Modules");
const QString sounders = QStringLiteral("Sounders");
const QString visuals = QStringLiteral("Visuals");
const QString wireless = QStringLiteral("Wireless");
const QString intrinsicallySafe = QStringLiteral("Intrinsically Safe");
const QString xp95 = QStringLiteral("XP95");
const QString discovery = QStringLiteral("Discovery");
const QString soteria = QStringLiteral("Soteria");
const QString dinRail = QStringLiteral("DIN Rail Mount");
const QString isolator = QStringLiteral("ISOLATOR");
const QString xp95AudioVisual = QStringLiteral("XP95 Audio Visual");
const QString discoveryAudioVisual = QStringLiteral("Discovery Audio Visual");

QStandardItem* makeHeading(const QString& name)
{
    auto* item = new QStandardItem(name);
    item->setData(QString::fromLatin1(ListDevicesDelegate::HeadingTag), Qt::UserRole);
    item->setEditable(false);
    return item;
}

QImage cataloguePicture(const ComponentCatalogue& catalogue, int row)
{
    return QImage::fromData(catalogue.bytes(row, CatalogueColumn::Picture));
}

QStandardItem* makeDeviceItem(const ComponentCatalogue& catalogue, int row)
{
    // The text ends in the blank when the description is empty.
    auto* item = new QStandardItem(catalogue.text(row, CatalogueColumn::Part) + QLatin1Char(' ')
        + catalogue.text(row, CatalogueColumn::Description));
    item->setData(row, Qt::UserRole);
    // The picture is decoded when its row is first drawn: most rows of the tree are out of view.
    item->setIcon(encodedPictureIcon(catalogue.bytes(row, CatalogueColumn::Picture)));
    item->setEditable(false);
    return item;
}

// The heading a catalogue row goes under, by its category text (exact, case and all) and, for
// Apollo, its product family; an empty name leaves the row out of the palette.
QString headingOf(const QString& category, int family, bool apollo)
{
    const auto byFamily = [family](const QStringList& names) {
        return family >= 0 && family < names.size() ? names.at(family) : QString();
    };
    if (category == QLatin1String("Detector"))
        return apollo ? byFamily({ xp95, discovery, soteria }) : detectors;
    if (category == QLatin1String("CallPoint"))
        return callPoints;
    if (category == QLatin1String("Module") || category == QLatin1String("Class A"))
        return apollo ? byFamily({ modules, dinRail, isolator }) : modules;
    if (category == QLatin1String("Sounder"))
        return apollo ? byFamily({ xp95AudioVisual, discoveryAudioVisual }) : sounders;
    if (category == QLatin1String("Visual"))
        return apollo ? QString() : visuals; // an Apollo palette shows no visuals
    static const QStringList radio { QStringLiteral("RadioVisual"), QStringLiteral("RadioSounder"),
        QStringLiteral("RadioModule"), QStringLiteral("RadioCallPoint"),
        QStringLiteral("RadioDetector") };
    if (radio.contains(category))
        return wireless;
    if (apollo && category == QLatin1String("IS"))
        return intrinsicallySafe;
    return QString();
}

// The drag of a catalogue row, as the palette's press and the stamp hand it to the loop views:
// "new", the separator and the row's catalogue id as text, and the row's picture as image.
std::unique_ptr<QMimeData> catalogueDragData(const ComponentCatalogue& catalogue, int row)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("new") + separatorMark + catalogue.text(row, CatalogueColumn::Id));
    data->setImageData(cataloguePicture(catalogue, row));
    return data;
}

} // namespace

void MainSpace::releasePaletteItems()
{
    // The model owns the items in the tree and frees them when it is cleared or deleted; the
    // ones never placed belong to no one else.
    for (QStandardItem* item : qAsConst(paletteDeviceItems)) {
        if (item && !item->model() && !item->parent())
            delete item;
    }
    paletteDeviceItems.clear();
}

void MainSpace::fillToneList(System_t system)
{
    // The tone list of the device panel follows the protocol: the first tone of each of the 15
    // Apollo tone pairs, or the 31 Argus tones; never some of both.
    ui->cmb_info_tone->clear();
    if (system == System_Apollo) {
        for (int pair = 0; pair < apolloTonePairNames.size(); ++pair)
            ui->cmb_info_tone->insertItem(pair, apolloToneNames.value(2 * pair));
    } else {
        ui->cmb_info_tone->insertItems(0, sounderToneNames);
    }
    // A tone name longer than the field column is shown shortened in the closed box, whole in
    // its tool tip and in the open list.
}

void MainSpace::updateTreeViewDevices()
{
    // The palette is built for a catalogue that may not be the one the stamp's row was pressed
    // in: the row would name another device there. Nothing the tree does meanwhile is the
    // engineer's choice.
    const QScopedValueRollback<bool> building(paletteChanging, true);
    stampCatalogueRow = -1;
    releasePaletteItems();
    paletteModel->clear();
    const System_t system = get_System_type();
    if (system == System_Repeater)
        return; // no loops of its own: the palette stays empty
    const bool apollo = system == System_Apollo;

    paletteModel->setColumnCount(1);
    paletteModel->setHeaderData(0, Qt::Horizontal, allDevicesHeader, Qt::EditRole);
    paletteModel->invisibleRootItem()->setText(allDevicesHeader);

    QStringList names { detectors, callPoints, modules, sounders, wireless };
    if (apollo) {
        names << intrinsicallySafe << xp95 << discovery << soteria << dinRail << isolator
              << xp95AudioVisual << discoveryAudioVisual;
    } else {
        names << visuals;
    }
    std::map<QString, QStandardItem*> headings;
    for (const QString& name : qAsConst(names))
        headings[name] = makeHeading(name);

    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    paletteDeviceItems.fill(nullptr, catalogue.rowCount());
    for (int row = 0; row < catalogue.rowCount(); ++row) {
        QStandardItem* item = makeDeviceItem(catalogue, row);
        paletteDeviceItems[row] = item;
        if (catalogue.intValue(row, CatalogueColumn::Variant) < 1)
            continue; // a further address of a multi-address device
        const QString heading = headingOf(catalogue.text(row, CatalogueColumn::CategoryText),
            catalogue.intValue(row, CatalogueColumn::Family), apollo);
        if (!heading.isEmpty())
            headings[heading]->appendRow(item);
    }

    if (apollo) {
        headings[detectors]->appendRow(headings[xp95]);
        headings[detectors]->appendRow(headings[discovery]);
        headings[detectors]->appendRow(headings[soteria]);
        headings[modules]->appendRow(headings[dinRail]);
        headings[modules]->appendRow(headings[isolator]);
        headings[sounders]->appendRow(headings[xp95AudioVisual]);
        headings[sounders]->appendRow(headings[discoveryAudioVisual]);
    }
    for (const QString& name : { detectors, callPoints, modules, sounders,
             apollo ? intrinsicallySafe : visuals, wireless })
        paletteModel->appendRow(headings[name]);

    fillToneList(system);

    ui->txt_filterDevices->setPlaceholderText(QStringLiteral(" Filter "));
    // The filter text the engineer typed still applies to the new tree.
    paletteFilterProxy->setSourceModel(paletteModel);
    ui->treeView_devices->setModel(paletteFilterProxy);
    // Setting the model gave the tree a new selection model.
    connect(ui->treeView_devices->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &MainSpace::paletteCurrentChanged, Qt::UniqueConnection);
    // A heading collapsed or expanded hides or shows the devices below it.
    connect(ui->treeView_devices, &QTreeView::collapsed, this, &MainSpace::paletteHeadingToggled,
        Qt::UniqueConnection);
    connect(ui->treeView_devices, &QTreeView::expanded, this, &MainSpace::paletteHeadingToggled,
        Qt::UniqueConnection);
    ui->treeView_devices->setItemDelegate(listDevicesDelegate);
    ui->treeView_devices->header()->setStretchLastSection(false);
    ui->treeView_devices->header()->setSectionResizeMode(QHeaderView::Interactive);
    // A change of font (the window's or the program's) makes the names wider or narrower.
    ui->treeView_devices->installEventFilter(this);
    sizePaletteColumn();

    // The marks name the protocol of the configuration. While the new-panel wizard chooses one,
    // its Apollo only stands in: the marks stay those of the configuration before, which a
    // Repeater chosen in the end then keeps.
    if (!SystemType::beingChosen()) {
        ui->actionArgus->setChecked(!apollo);
        ui->actionApollo->setChecked(apollo);
    }
    showStartingStampRow();
}

QModelIndex MainSpace::shownStampItem() const
{
    const QTreeView* tree = ui->treeView_devices;
    const QStandardItem* item = paletteDeviceItems.value(stampCatalogueRow);
    if (!item || item->model() != paletteModel || tree->model() != paletteFilterProxy)
        return QModelIndex();
    const QModelIndex shown = paletteFilterProxy->mapFromSource(item->index());
    for (QModelIndex heading = shown.parent(); heading.isValid(); heading = heading.parent()) {
        if (!tree->isExpanded(heading))
            return QModelIndex();
    }
    return shown;
}

void MainSpace::showStartingStampRow()
{
    stampCatalogueRow = StartingStampRow;
    stampItemShown = false;
    showStampItemCurrent(QModelIndex());
}

void MainSpace::showStampItemCurrent(const QModelIndex& before)
{
    QTreeView* tree = ui->treeView_devices;
    QItemSelectionModel* selection = tree->selectionModel();
    if (!selection)
        return;
    const QModelIndex item = shownStampItem();
    const bool cameBack = item.isValid() && !stampItemShown;
    stampItemShown = item.isValid();
    const QModelIndex current = tree->currentIndex();
    const bool headingKept = before.isValid() && current == before
        && current.data(Qt::UserRole).toString() == QLatin1String(ListDevicesDelegate::HeadingTag);
    if (headingKept && !cameBack)
        return;
    const QScopedValueRollback<bool> moving(paletteChanging, true);
    if (item.isValid()) {
        if (current != item || !selection->isSelected(item))
            selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        if (cameBack)
            tree->scrollTo(item);
    } else {
        // The item the tree moved to when the stamp's went out of view was not the engineer's
        // choice; nor is the hidden item under a collapsed heading to be stamped unseen.
        selection->clear();
    }
}

void MainSpace::paletteHeadingToggled()
{
    if (!paletteChanging)
        showStampItemCurrent(ui->treeView_devices->currentIndex());
}

void MainSpace::paletteCurrentChanged(const QModelIndex& current)
{
    // Only the engineer's own moves: a filter that hides the current item moves the current
    // index without the engineer choosing anything.
    if (paletteChanging || !ui->treeView_devices->hasFocus())
        return;
    if (current.data(Qt::UserRole).toString() == QLatin1String(ListDevicesDelegate::HeadingTag))
        return;
    bool isRow = false;
    const int row = current.data(Qt::UserRole).toInt(&isRow);
    if (isRow && row >= 0 && row < currentComponentCatalogue()->rowCount()) {
        stampCatalogueRow = row;
        stampItemShown = true;
    }
}

void MainSpace::sizePaletteColumn()
{
    // The column as wide as the longest device name of the catalogue: a name wider than the
    // palette column is reached with the horizontal scroll bar, not cut. It is measured here, once
    // per catalogue and font, with the filter set aside so that every name counts; a column that
    // sized itself to its contents would measure every row again at each layout of the window
    // (every change of the property column beside it).
    QTreeView* tree = ui->treeView_devices;
    const QPersistentModelIndex before = tree->currentIndex();
    {
        const QScopedValueRollback<bool> sizing(paletteChanging, true);
        const QString filter = ui->txt_filterDevices->text();
        if (!filter.isEmpty())
            paletteFilterProxy->setFilterWildcard(QString());
        tree->expandAll();
        tree->resizeColumnToContents(0);
        if (!filter.isEmpty()) {
            paletteFilterProxy->setFilterWildcard(filter);
            tree->expandAll();
        }
    }
    showStampItemCurrent(before);
}

bool MainSpace::eventFilter(QObject* watched, QEvent* event)
{
    // The engineer acts: where the keyboard goes from here is his choice.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        m_keysBackToWizard = false;
    // A text box of this window asks to keep a File shortcut's keys as its own: refused, so the
    // window's action runs (the box's own parents are asked the same, and refused the same).
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this
        && isFileShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        && watched == ui->treeView_devices)
        sizePaletteColumn();
    return QMainWindow::eventFilter(watched, event);
}

void MainSpace::on_txt_filterDevices_textChanged(const QString& text)
{
    const QPersistentModelIndex before = ui->treeView_devices->currentIndex();
    {
        const QScopedValueRollback<bool> filtering(paletteChanging, true);
        paletteFilterProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        // A wildcard search anywhere in the text: "*" and "?" as wildcards, no whole-text match.
        paletteFilterProxy->setFilterWildcard(text);
        ui->treeView_devices->expandAll();
    }
    showStampItemCurrent(before);
}

void MainSpace::showCatalogueRecord(int row)
{
    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    auto* scene = new QGraphicsScene;
    scene->addPixmap(QPixmap::fromImage(cataloguePicture(catalogue, row)));
    delete infoPanelScene;
    infoPanelScene = scene;
    info_refresh_image(infoPanelScene);

    ui->txt_info_deviceId->setText(catalogue.text(row, CatalogueColumn::Id));
    ui->txt_info_deviceDescription->setPlainText(catalogue.text(row, CatalogueColumn::Description));
    ui->txt_info_deviceCode->setText(catalogue.text(row, CatalogueColumn::Part));
    if (get_System_type() == System_Apollo) {
        const int packed = catalogue.intValue(row, CatalogueColumn::TypeCode);
        ui->txt_info_deviceType->setText(QString::number(typeHigh(packed)));
        ui->txt_info_deviceSubType->setText(QString::number(typeLow(packed)));
    } else {
        ui->txt_info_deviceType->setText(catalogue.text(row, CatalogueColumn::TypeCode));
        ui->txt_info_deviceSubType->setText(catalogue.text(row, CatalogueColumn::SubType));
    }
}

void MainSpace::on_treeView_devices_pressed(const QModelIndex& index)
{
    // Headings neither show a record nor drag.
    if (index.data(Qt::UserRole).toString() == QLatin1String(ListDevicesDelegate::HeadingTag))
        return;
    hideAllInfoWidgets();
    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    bool isRow = false;
    const int row = index.data(Qt::UserRole).toInt(&isRow);
    if (!isRow || row < 0 || row >= catalogue.rowCount())
        return;
    stampCatalogueRow = row;
    stampItemShown = true;
    showCatalogueRecord(row);

    ui->selector_info->setCurrentWidget(ui->page_deviceInfo);
    const QWidgetList rows { ui->lbl_description, ui->txt_info_deviceDescription, ui->lbl_voltage,
        ui->txt_info_deviceCode };
    for (QWidget* shown : rows)
        shown->show();
    if (get_System_type() == System_Argus) {
        for (QWidget* shown :
            { ui->lbl_type, ui->txt_info_deviceType, ui->lbl_subType, ui->txt_info_deviceSubType })
            shown->show();
    }

    // The drag runs the toolkit's drag loop; a loop view's drop handling runs inside it. The
    // drag is freed by the toolkit once it has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(catalogueDragData(catalogue, row).release());
    const QImage picture = cataloguePicture(catalogue, row);
    if (!picture.isNull())
        drag->setPixmap(QPixmap::fromImage(picture).scaled(
            dragPictureSide, dragPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
}

void MainSpace::on_btn_stamp_clicked()
{
    if (ui->btn_stamp->isChecked()) {
        const QPixmap stamp = QPixmap(QStringLiteral(":/ICONS/STAMP_ICON"))
                                  .scaledToHeight(stampCursorHeight, Qt::SmoothTransformation);
        setCursor(QCursor(stamp, stamp.width() / 2, stamp.height() / 2));
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void MainSpace::stampRoutine(QPointF point, bool gridview)
{
    if (!ui->btn_stamp->isChecked())
        return;
    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    // What the palette shows current, nothing while its item is out of view (a Repeater has no
    // palette at all).
    const int row = shownStampItem().isValid() ? stampCatalogueRow : -1;
    if (row < 0 || row >= catalogue.rowCount() || get_System_type() == System_Repeater)
        return;
    showCatalogueRecord(row);
    // All ten rows, whatever the protocol; the page stays as it is and nothing is hidden first.
    const QWidgetList rows { ui->lbl_id, ui->txt_info_deviceId, ui->lbl_description,
        ui->txt_info_deviceDescription, ui->lbl_voltage, ui->txt_info_deviceCode, ui->lbl_type,
        ui->txt_info_deviceType, ui->lbl_subType, ui->txt_info_deviceSubType };
    for (QWidget* shown : rows)
        shown->show();
    ui->lbl_id->setText(QStringLiteral("Id :"));

    // Placed as if the row had been dropped at the release point, in the view's cell area.
    const std::unique_ptr<QMimeData> data = catalogueDragData(catalogue, row);
    QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    if (gridview) {
        ui->tbl_loop1->dropEvent(&drop);
        ui->tbl_loop1->selectionRoutine();
    } else {
        ui->lst_loop1->dropEvent(&drop);
        ui->lst_loop1->selectionRoutine();
    }
}
