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
#include "views/listdevicesdelegate.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>

#include "ui_mainspace.h"

namespace {

const char* const HeaderStyle
    = "QHeaderView::section { color: black;background-color: white ;border:1px solid gray;"
      "border-width: 0px 0px 1px 0px;border-color: gray ;height: 25px;}";
constexpr int ZoneRowHeight = 22;
constexpr int ZoneDeviceRowHeight = 30;
constexpr int GroupRowHeight = 23;
constexpr int AllDevicesFrameStyle = 5;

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

void setupGroupDeviceList(
    customListAllDevicesView* view, customListAllDevicesModel* model, int mode)
{
    setupDeviceList(view, model);
    view->setMode(mode);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    styleHeader(view, 5);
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
    all->setColumnHidden(5, false);
    all->horizontalHeader()->hide();
    all->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    all->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    ColumnWidths::keep(all, ColumnWidths::View::AllDevices);

    customListAllDevicesView* zoneDevices = ui->lst_zoneDevices;
    setupDeviceList(zoneDevices, zoneDevicesModel);
    zoneDevices->setMode(customListAllDevicesView::ZoneList);
    zoneDevices->hideAllRows();
    zoneDevices->setColumnHidden(5, false);
    styleHeader(zoneDevices, 3);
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
    groups->setItemDelegate(listDevicesDelegate);

    setupGroupDeviceList(ui->lst_groupInputAllDevices, groupInputDevicesModel,
        customListAllDevicesView::GroupInputList);
    setupGroupDeviceList(ui->lst_groupOutputAllDevices, groupOutputDevicesModel,
        customListAllDevicesView::GroupOutputList);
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
