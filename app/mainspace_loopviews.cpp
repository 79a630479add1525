// The loop views of the window: the grid and list models of the four loops, the set-up of the
// grid tbl_loop1 and the list lst_loop1 with their painters, and the models of the loop shown.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/dimensions.h"
#include "model/panel.h"
#include "views/captionrow.h"
#include "views/columnwidths.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>

#include "ui_mainspace.h"

namespace {
constexpr int Loops = Dimensions::LoopCount;
constexpr int ListCaptionRowHeight = 38; // pixels: the captions stand on the list's top edge
} // namespace

namespace {
// Gives the view the model; setModel leaves the replaced selection model alive under the view,
// so it is freed here, and the shared selection moves to the new one when it was the old.
void replaceModel(QAbstractItemView* view, QAbstractItemModel* model)
{
    QItemSelectionModel* replaced = view->selectionModel();
    view->setModel(model);
    if (!replaced || replaced == view->selectionModel())
        return;
    if (sharedSelectionModel == replaced)
        sharedSelectionModel = view->selectionModel();
    delete replaced;
}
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
        replaceModel(ui->tbl_loop1, nullptr);
        replaceModel(ui->lst_loop1, nullptr);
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
    replaceModel(ui->tbl_loop1, loopGridModels[before]);
    replaceModel(ui->tbl_loop1, loopGridModels[loop]);
    replaceModel(ui->lst_loop1, loopListModels[before]);
    replaceModel(ui->lst_loop1, loopListModels[loop]);
}

void MainSpace::setupLoopViews()
{
    customTableView* grid = ui->tbl_loop1;
    customListTableView* list = ui->lst_loop1;
    loopViewsSetUp = true;
    replaceModel(grid, loopGridModels[0]);
    grid->setItemDelegate(imageDelegate);
    replaceModel(list, loopListModels[0]);
    list->setItemDelegate(listTableDelegate);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The list loses its sections whenever a new configuration leaves it without a model for a
    // moment (File/New); the widths come back with the next model.
    ColumnWidths::keep(list, ColumnWidths::View::LoopList);
    list->setColumnHidden(customListTableView::GroupsColumn, false);
    setupListCaptions();
    // The grid and the list keep a selection each. The one the engineer turns to takes over the
    // devices the other selected, which the property panel shows: Delete, copy and the panel's
    // edits then act on what he sees selected.
    connect(ui->tab_tableList, &QTabWidget::currentChanged, this, [this] {
        const bool listShown = ui->tab_tableList->currentWidget() == ui->tab_listView;
        LoopViewBase* shown = listShown ? static_cast<LoopViewBase*>(ui->lst_loop1) : ui->tbl_loop1;
        LoopViewBase* left = listShown ? static_cast<LoopViewBase*>(ui->tbl_loop1) : ui->lst_loop1;
        if (left->selectionModel() && sharedSelectionModel == left->selectionModel())
            shown->selectAsIn(*left);
    });
}

void MainSpace::setupListCaptions()
{
    if (ui->tab_listView->findChild<CaptionRow*>())
        return;
    // The list's caption labels leave their row of the form for a row that holds each over its
    // column, at every width of the window and as the list scrolls sideways.
    const QList<QLabel*> captions { ui->lbl_defaultZone_2, ui->lbl_defaultZone_3,
        ui->lbl_defaultZone_4, ui->lbl_defaultZone_5, ui->lbl_defaultZone_6,
        ui->lbl_listView_Group };
    for (QLabel* caption : captions)
        ui->horizontalLayout_12->removeWidget(caption);
    ui->gridLayout_2->removeItem(ui->horizontalLayout_12);
    delete ui->horizontalLayout_12; // and its spacers
    ui->horizontalLayout_12 = nullptr;
    auto* row = new QWidget(ui->tab_listView);
    row->setObjectName(QStringLiteral("row_listCaptions"));
    row->setFixedHeight(ListCaptionRowHeight);
    ui->gridLayout_2->addWidget(row, 0, 0);
    new CaptionRow(ui->lst_loop1, row, captions);
}
