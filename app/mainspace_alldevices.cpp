// The all-devices table, the zone list, the group list and the device lists of a zone and of a
// group: their set-up, and the drag of devices from the all-devices table into zones and groups.
#include "app/devicedragbuilder.h"
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "views/alldevicestableview.h"
#include "views/columnwidths.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupmodel.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"
#include "views/customlistzonesmodel.h"
#include "views/listalldevicedelegate.h"
#include "views/listallzonesdelegate.h"
#include "views/listgroupsdelegate.h"

#include <QDrag>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QtMath>

#include "ui_mainspace.h"

namespace {

const char* const HeaderStyle
    = "QHeaderView::section { color: black;background-color: white ;border:1px solid gray;"
      "border-width: 0px 0px 1px 0px;border-color: gray ;height: 25px;}";
constexpr int ZoneRowHeight = 22;
constexpr int ZoneDeviceRowHeight = 30;
constexpr int GroupRowHeight = 23;
constexpr int AllDevicesFrameStyle = 5;
using DeviceListColumn = customListAllDevicesModel::Column;

// Rows of the given height, also below the height the style's font would ask for: the header
// keeps no row lower than its minimum section size.
void setRowHeight(QTableView* view, int height)
{
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}

// A device list of whole rows, several at a time, painted by the shared device painter.
void setupDeviceList(QTableView* view, customListAllDevicesModel* model)
{
    view->setModel(model);
    view->setItemDelegate(allDevicesDelegate);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(false);
    view->verticalHeader()->hide();
}

// The styled header of the zone and group lists, the stretched column taking what is left.
void styleHeader(QTableView* view, int stretched)
{
    QHeaderView* header = view->horizontalHeader();
    header->setHighlightSections(false);
    header->setStyleSheet(QString::fromLatin1(HeaderStyle));
    header->setSectionResizeMode(stretched, QHeaderView::Stretch);
}

// Characters of the text typed in the device filter box that the box shows.
constexpr int FilterCharacters = 8;

// The width of characters of the engineer's names (written in capitals and digits) in fm's font.
int capitalsWidth(const QFontMetrics& fm, int characters)
{
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return qCeil(qreal(characters) * fm.horizontalAdvance(sample) / sample.size());
}

// A member list no narrower than its columns up to the Name column, with its frame and
// vertical scroll bar: the name is in sight without scrolling sideways, the zone and group
// counts after it are reached by scrolling.
void keepNameInSight(QTableView* view, ColumnWidths::View widths)
{
    int columns = 0;
    for (const ColumnWidths::Column& c : ColumnWidths::of(widths)) {
        if (c.column <= DeviceListColumn::NameColumn)
            columns += c.width;
    }
    view->setMinimumWidth(columns + 2 * view->frameWidth()
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
}

// A member list of a zone or a group: fixed columns, the last taking what is left, its Name
// column in sight.
void setupMemberList(customListAllDevicesView* view, ColumnWidths::View widths)
{
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    styleHeader(view, DeviceListColumn::GroupsColumn);
    keepNameInSight(view, widths);
}

void setupGroupDeviceList(
    customListAllDevicesView* view, customListAllDevicesModel* model, int mode)
{
    setupDeviceList(view, model);
    view->setMode(mode);
    setupMemberList(view, ColumnWidths::View::GroupDevices);
    // Captions start where their columns do, as in the zone's list: the Name column is wider
    // than the part of it in sight, and a centred caption would stand past the list's edge.
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ColumnWidths::keep(view, ColumnWidths::View::GroupDevices);
}

} // namespace

void MainSpace::setupDeviceListViews()
{
    customListZoneMapView* zones = ui->lst_zoneMap;
    zones->setModel(zoneListModel);
    zones->setSelectionBehavior(QAbstractItemView::SelectRows);
    zones->setSelectionMode(QAbstractItemView::SingleSelection);
    zones->setShowGrid(false);
    zones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zones->horizontalHeader()->show();
    styleHeader(zones, 1);
    zones->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    zones->verticalHeader()->hide();
    setRowHeight(zones, ZoneRowHeight);
    ColumnWidths::keep(zones, ColumnWidths::View::ZoneList);
    zones->setItemDelegate(allZonesDelegate);

    AllDevicesTableView* all = ui->tbl_allDevices;
    setupDeviceList(all, allDevicesModel);
    all->setDragEnabled(true);
    all->setDropIndicatorShown(true);
    all->setFrameStyle(AllDevicesFrameStyle);
    all->setColumnHidden(DeviceListColumn::GroupsColumn, false);
    all->horizontalHeader()->hide();
    all->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    all->horizontalHeader()->setSectionResizeMode(
        DeviceListColumn::NameColumn, QHeaderView::Stretch);
    ColumnWidths::keep(all, ColumnWidths::View::AllDevices);

    customListAllDevicesView* zoneDevices = ui->lst_zoneDevices;
    setupDeviceList(zoneDevices, zoneDevicesModel);
    zoneDevices->setMode(customListAllDevicesView::ZoneList);
    zoneDevices->hideAllRows();
    zoneDevices->setColumnHidden(DeviceListColumn::GroupsColumn, false);
    setupMemberList(zoneDevices, ColumnWidths::View::ZoneDevices);
    zoneDevices->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setRowHeight(zoneDevices, ZoneDeviceRowHeight);
    ColumnWidths::keep(zoneDevices, ColumnWidths::View::ZoneDevices);

    // The groups: one chosen at a time, devices dropped on them from the all-devices table.
    customListGroupsView* groups = ui->lst_groupsAll;
    groups->setModel(groupListModel);
    groups->setSelectionBehavior(QAbstractItemView::SelectRows);
    groups->setSelectionMode(QAbstractItemView::SingleSelection);
    groups->setShowGrid(false);
    groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groups->setDragDropMode(QAbstractItemView::DropOnly);
    groups->setAcceptDrops(true);
    groups->setDropIndicatorShown(true);
    setRowHeight(groups, GroupRowHeight);
    styleHeader(groups, 1);
    ColumnWidths::keep(groups, ColumnWidths::View::GroupList);
    groups->verticalHeader()->hide();
    groups->setItemDelegate(listGroupsDelegate);

    setupGroupDeviceList(ui->lst_groupInputAllDevices, groupInputDevicesModel,
        customListAllDevicesView::GroupInputList);
    setupGroupDeviceList(ui->lst_groupOutputAllDevices, groupOutputDevicesModel,
        customListAllDevicesView::GroupOutputList);
    arrangeDeviceFilters();
}

void MainSpace::arrangeDeviceFilters()
{
    // The filters over the all-devices list in two rows, where a zone's or group's members and
    // the property column leave the list little width: the place filters (loop, zone, group),
    // then the device type and the text filter, which takes the rest of its row.
    QHBoxLayout* places = ui->horizontalLayout;
    places->removeWidget(ui->cmb_filter_deviceType);
    places->removeWidget(ui->txt_filterDevicesLabel);
    places->addStretch();
    auto* kinds = new QHBoxLayout;
    kinds->setObjectName(QStringLiteral("horizontalLayout_deviceKindFilters"));
    kinds->setSpacing(places->spacing());
    kinds->addWidget(ui->cmb_filter_deviceType);
    kinds->addWidget(ui->txt_filterDevicesLabel, 1);
    ui->verticalLayout_2->insertLayout(ui->verticalLayout_2->indexOf(places) + 1, kinds);
    // The text filter shows what is typed: a site's names start alike, "CALL POINT ...".
    QLineEdit* text = ui->txt_filterDevicesLabel;
    const int letterX = text->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    constexpr int HintLetters = 17; // the toolkit's size hint: 17 letters "x" and the frame
    const int frame = text->sizeHint().width() - HintLetters * letterX;
    text->setMinimumWidth(capitalsWidth(text->fontMetrics(), FilterCharacters) + frame);
}

void MainSpace::runAllDevicesDrag()
{
    const DeviceDragContent content = DeviceDragBuilder::fromTable(ui->tbl_allDevices);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(content.text);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(content.canvas.scaled(DeviceDragBuilder::dragPictureSize,
        DeviceDragBuilder::dragPictureSize, Qt::KeepAspectRatio, Qt::FastTransformation)));
    drag->exec(Qt::MoveAction); // returns when the drag ends, dropped or not
    applyAllDevicesFilter();
    ui->tbl_allDevices->setSelectionModel(ui->tbl_allDevices->selectionModel());
    drag->deleteLater();
}

void MainSpace::on_tbl_allDevices_pressed(const QModelIndex& /*index*/) { runAllDevicesDrag(); }

void MainSpace::on_tbl_allDevices_clicked(const QModelIndex& /*index*/) { runAllDevicesDrag(); }

void MainSpace::on_tbl_allDevices_doubleClicked(const QModelIndex& /*index*/)
{
    runAllDevicesDrag();
    ui->tbl_allDevices->clearSelection();
}
