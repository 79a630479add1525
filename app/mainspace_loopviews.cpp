// The loop views of the window: the grid and list models of the four loops, the set-up of the
// grid tbl_loop1 and the list lst_loop1 with their painters, their edit and selection signals, and
// the models of the loop shown.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"

#include <QHeaderView>

#include "ui_mainspace.h"

namespace {
constexpr int Loops = 4;
constexpr int ListColumnWidths[] = { 30, 200, 225, 225, 50, 50 }; // columns 0..5, pixels
} // namespace

void MainSpace::createLoopModels()
{
    destroyLoopModels();
    for (int loop = 0; loop < Loops; ++loop) {
        loopGridModels[loop] = new customTableDeviceModel(nullptr, loop);
        loopListModels[loop] = new customListDeviceModel(nullptr, loop);
        // A file read or a panel reply may switch a loop between full and small (Apollo core
        // flag, system type): the views then learn the new number of addresses.
        connect(thePanel(), &Panel::update_panel_widgets, loopGridModels[loop],
            &customTableDeviceModel::refreshRowCount);
        connect(thePanel(), &Panel::update_panel_widgets, loopListModels[loop],
            &customListDeviceModel::refreshRowCount);
    }
    if (loopViewsSetUp)
        showLoop(currentLoop);
}

void MainSpace::destroyLoopModels()
{
    // The views must not keep a model that is about to go.
    if (loopViewsSetUp) {
        ui->tbl_loop1->setModel(nullptr);
        ui->lst_loop1->setModel(nullptr);
    }
    for (int loop = 0; loop < Loops; ++loop) {
        delete loopGridModels[loop];
        loopGridModels[loop] = nullptr;
        delete loopListModels[loop];
        loopListModels[loop] = nullptr;
    }
}

void MainSpace::showLoop(int loop)
{
    currentLoop = loop;
    // Another model first, so both views start afresh even when the loop was shown already.
    const int before = (loop + Loops - 1) % Loops;
    ui->tbl_loop1->setModel(loopGridModels[before]);
    ui->tbl_loop1->setModel(loopGridModels[loop]);
    ui->lst_loop1->setModel(loopListModels[before]);
    ui->lst_loop1->setModel(loopListModels[loop]);
}

void MainSpace::setupLoopViews()
{
    customTableView* grid = ui->tbl_loop1;
    customListTableView* list = ui->lst_loop1;
    loopViewsSetUp = true;
    grid->setModel(loopGridModels[0]);
    grid->setItemDelegate(imageDelegate);
    list->setModel(loopListModels[0]);
    list->setItemDelegate(listTableDelegate);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < int(std::size(ListColumnWidths)); ++column)
        list->setColumnWidth(column, ListColumnWidths[column]);
    list->setColumnHidden(5, false);

    connect(
        grid, &customTableView::multipleDevicesDragged, this, &MainSpace::drag_devicesIntoAddresss);
    connect(list, &customListTableView::multipleDevicesDragged, this,
        &MainSpace::drag_devicesIntoAddresss);
    connect(grid, &customTableView::multipleDevicesDeleted, this,
        &MainSpace::delete_devicesFromAddresses);
    connect(list, &customListTableView::multipleDevicesDeleted, this,
        &MainSpace::delete_devicesFromAddresses);
    connect(
        grid, &customTableView::multipleDevicesPasted, this, &MainSpace::paste_devicesToAddresses);
    connect(list, &customListTableView::multipleDevicesPasted, this,
        &MainSpace::paste_devicesToAddresses);
    connect(grid, &customTableView::updateUI, this, &MainSpace::UI_updateViews);
    connect(list, &customListTableView::updateUI, this, &MainSpace::UI_updateViews);

    // The views the commands refresh; the others join as their widgets are built.
    if (!undoViewContext) {
        undoViewContext = new UndoViewContext(this, nullptr, grid, list, ui->scrollArea,
            ui->btn_deviceInputGroup, ui->btn_deviceOutputGroup, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            ui->tab_tableList);
    }
}
