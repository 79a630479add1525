// The group views and the whole view set-up in the real main window: every view's model,
// painter, selection, headers and drag settings, the filled combo boxes, the loop-number overlay
// and the progress fade, the pictures and icons; drops on the group list from the all-devices
// table as one undo step each (or none), the group choice dialog inside the drop; a group
// pop-up's tick and undo key; screenshots of the window after set-up and of the Groups page.
#include "app/devicedragbuilder.h"
#include "app/mainwindowglobals.h"
#include "commands/commands.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/displaynames.h"
#include "model/groups.h"
#include "tests/app/wiredwindow.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistdevicemodel.h"
#include "views/customlistgroupmodel.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonesmodel.h"
#include "views/customtabledevicemodel.h"
#include "views/customtablegroupsmodel.h"
#include "views/customtablegroupsview.h"
#include "views/customtableselectiogroup.h"
#include "views/diaglogdevicegroups.h"
#include "views/dialoggroupselect.h"
#include "views/imagedelegate.h"
#include "views/listalldevicedelegate.h"
#include "views/listallzonesdelegate.h"
#include "views/listdevicesdelegate.h"
#include "views/listgroupsdelegate.h"
#include "views/listtabledelegate.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include "ui_mainspace.h"

namespace {

constexpr int GroupsTab = 5;
constexpr int InputOnlyId = 101; // optical detector without base: class 1
constexpr int OutputOnlyId = 303; // output module: class 2
constexpr int BothId = 313; // input/output module: class 3
constexpr int ChoiceId = 521; // Argus radio input/output module, type 112
constexpr int ApolloBeamId = 110; // Apollo beam detector interface, type 112

Device* place(int loop, int address, int catalogueId)
{
    Device device(-1, -1);
    device.loadDefaults(findCatalogueRow(catalogueId));
    Device* live = deviceAt(unsigned(loop), unsigned(address));
    live->assignKeepName(device);
    return live;
}

void clearConfiguration()
{
    undoStack->clear();
    for (int row = 0; row < 960; ++row) {
        Device* device = deviceAt(unsigned(row / 240), unsigned(row % 240));
        device->clear();
        device->setInputGroups(QBitArray(64));
        device->setOutputGroups(QBitArray(64));
    }
}

// Every group's input and output sets of the 960 devices, for comparing before and after.
QVector<QBitArray> allSets()
{
    QVector<QBitArray> sets;
    for (int row = 0; row < 960; ++row) {
        const Device* device = deviceAt(unsigned(row / 240), unsigned(row % 240));
        sets << device->getInputGroups() << device->getOutputGroups();
    }
    return sets;
}

QString triples(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1,%2,1,").arg(i / 240).arg(i % 240);
    return text;
}

struct ViewSettings {
    const char* name;
    QAbstractItemModel* model;
    QAbstractItemDelegate* delegate;
    QAbstractItemView::SelectionMode selection;
    QAbstractItemView::SelectionBehavior behaviour;
    bool horizontalShown;
    int rowHeight; // 0: not checked
    std::vector<std::pair<int, int>> widths;
    int stretched; // -1 none
    QAbstractItemView::DragDropMode dragDrop;
};

} // namespace

class TestGroupViews : public QObject, private WindowUnderTest
{
    Q_OBJECT

    QPoint groupRow(int row) const
    {
        return ui->lst_groupsAll->visualRect(groupListModel->index(row, 1)).center();
    }

    void dropOnGroups(const QString& text, QPoint at)
    {
        QWidget* viewport = ui->lst_groupsAll->viewport();
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
    }

    // An input/output module at loop 1 address 30, selected in the grid and on display in the
    // device panel: the device the group pop-ups edit.
    void selectModuleAt30()
    {
        place(0, 30, BothId);
        QItemSelectionModel* selection = ui->tbl_loop1->selectionModel();
        selection->clearSelection();
        selection->select(ui->tbl_loop1->model()->index(3, 0), QItemSelectionModel::Select);
        sharedSelectionModel = selection;
        window->showDevInfoViews(0, 30, deviceAt(0, 30)->getType());
    }

    bool windowUsed = false; // a test has run on the window since it was built

    void buildWindow()
    {
        QVERIFY(openWindow());
        windowUsed = false;
    }

    // The tests of the set-up itself look at a window no other test has used.
    void freshWindow()
    {
        if (windowUsed)
            buildWindow();
    }

    void useSystem(System_t system)
    {
        if (MainSpace::setup_System_type(system))
            emit window->updateDevicesInTreeView();
        QCOMPARE(MainSpace::get_System_type(), system);
    }

private slots:
    void initTestCase() { buildWindow(); }

    void cleanupTestCase()
    {
        customListGroupsView::setGroupDialogRunner({});
        wired.reset();
    }

    void init() { clearConfiguration(); }
    void cleanup() { windowUsed = true; }

    void viewsAfterSetUp()
    {
        freshWindow();
        const auto fixed = QAbstractItemView::NoDragDrop;
        const ViewSettings views[] = {
            { "lst_zoneMap", zoneListModel, allZonesDelegate, QAbstractItemView::SingleSelection,
                QAbstractItemView::SelectRows, true, 22, { { 0, 50 }, { 2, 71 } }, 1,
                QAbstractItemView::DropOnly },
            { "tbl_allDevices", allDevicesModel, allDevicesDelegate,
                QAbstractItemView::ExtendedSelection, QAbstractItemView::SelectRows, false, 0,
                { { 0, 25 }, { 1, 30 }, { 2, 100 }, { 4, 30 }, { 5, 30 } }, 3, fixed },
            { "lst_zoneDevices", zoneDevicesModel, allDevicesDelegate,
                QAbstractItemView::ExtendedSelection, QAbstractItemView::SelectRows, true, 30,
                { { 0, 41 }, { 1, 52 }, { 2, 90 }, { 3, 180 }, { 4, 50 } }, 5, fixed },
            { "lst_groupsAll", groupListModel, listGroupsDelegate,
                QAbstractItemView::SingleSelection, QAbstractItemView::SelectRows, true, 23,
                { { 0, 50 }, { 2, 65 } }, 1, QAbstractItemView::DropOnly },
            { "lst_groupInputAllDevices", groupInputDevicesModel, allDevicesDelegate,
                QAbstractItemView::ExtendedSelection, QAbstractItemView::SelectRows, true, 0,
                { { 0, 41 }, { 1, 52 }, { 2, 90 }, { 3, 180 }, { 4, 50 } }, 5, fixed },
            { "lst_groupOutputAllDevices", groupOutputDevicesModel, allDevicesDelegate,
                QAbstractItemView::ExtendedSelection, QAbstractItemView::SelectRows, true, 0,
                { { 0, 41 }, { 1, 52 }, { 2, 90 }, { 3, 180 }, { 4, 50 } }, 5, fixed },
        };
        for (const ViewSettings& settings : views) {
            auto* view = window->findChild<QTableView*>(settings.name);
            QVERIFY2(view, settings.name);
            const QByteArray name(settings.name);
            QVERIFY2(view->model() == settings.model, name);
            QVERIFY2(view->itemDelegate() == settings.delegate, name);
            QVERIFY2(view->selectionMode() == settings.selection, name);
            QVERIFY2(view->selectionBehavior() == settings.behaviour, name);
            QVERIFY2(!view->showGrid(), name);
            QVERIFY2(view->verticalHeader()->isHidden(), name);
            QVERIFY2(view->horizontalHeader()->isHidden() != settings.horizontalShown, name);
            if (settings.rowHeight > 0)
                QVERIFY2(view->verticalHeader()->defaultSectionSize() == settings.rowHeight,
                    name + ' ' + QByteArray::number(view->verticalHeader()->defaultSectionSize()));
            for (const auto& [column, width] : settings.widths)
                QVERIFY2(view->columnWidth(column) == width,
                    name + ' ' + QByteArray::number(column) + ' '
                        + QByteArray::number(view->columnWidth(column)));
            QVERIFY2(view->horizontalHeader()->sectionResizeMode(settings.stretched)
                    == QHeaderView::Stretch,
                name);
            if (settings.horizontalShown && view != ui->tbl_allDevices)
                QVERIFY2(!view->horizontalHeader()->highlightSections(), name);
            if (settings.dragDrop != fixed)
                QVERIFY2(view->dragDropMode() == settings.dragDrop, name);
        }
        QCOMPARE(ui->lst_groupsAll->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(ui->lst_groupsAll->acceptDrops());
        QVERIFY(ui->lst_groupsAll->showDropIndicator());
        QVERIFY(!ui->lst_groupsAll->dragEnabled());
        QVERIFY(ui->tbl_allDevices->dragEnabled());
        QVERIFY(ui->lst_groupsAll->horizontalHeader()->styleSheet().contains("height: 25px;"));
        QCOMPARE(
            ui->lst_groupsAll->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(ui->lst_groupInputAllDevices->horizontalHeader()->sectionResizeMode(0),
            QHeaderView::Fixed);

        // The loop views.
        QCOMPARE(ui->tbl_loop1->itemDelegate(), imageDelegate);
        QCOMPARE(ui->lst_loop1->itemDelegate(), listTableDelegate);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        const int listWidths[] = { 60, 115, 155, 145, 50, 80 };
        for (int column = 0; column < 6; ++column)
            QCOMPARE(ui->lst_loop1->columnWidth(column), listWidths[column]);
        QVERIFY(!ui->lst_loop1->isColumnHidden(5));
        QCOMPARE(ui->lst_loop1->horizontalHeader()->sectionResizeMode(2), QHeaderView::Fixed);
    }

    void combosPicturesAndFades()
    {
        freshWindow();
        const std::pair<QComboBox*, const QStringList*> combos[] = {
            { ui->cmb_iconLabel, &iconLabelNames },
            { ui->cmb_info_zoneDependency, &offOnNames },
            { ui->cmb_info_zonToneProfile, &sounderProfileNames },
            { ui->cmb_info_deviceZone, &zoneNames },
            { ui->cmb_info_daySensitvity, &sensitivityLevelNames },
            { ui->cmb_info_nightSensitvity, &sensitivityLevelNames },
            { ui->cmb_info_operatingMode, &operatingModeNames },
            { ui->cmb_info_detectorBase, &detectorBaseNames },
            { ui->cmb_info_sounderBase, &baseSounderNames },
            { ui->cmb_info_volume, &volume3Names },
            { ui->cmb_info_beacon, &beaconPowerNames },
            { ui->cmb_info_sounderTonex, &outputResponseNames },
            { ui->cmb_info_thresholds, &thresholdNames },
            { ui->cmb_info_currentLimit, &currentLimitNames },
            { ui->cmb_info_eolValue, &eolValueNames },
            { ui->cmb_info_evac, &outputToneNames },
            { ui->cmb_info_zonalResponse, &outputToneNames },
            { ui->cmb_info_sounderProfile, &sounderProfileNames },
            { ui->cmb_info_sounderProfile_Enable, &disableEnableNames },
            { ui->cmb_filter_deviceLoop, &loopFilterNames },
            { ui->cmb_filter_deviceType, &deviceTypeFilterNames },
            { ui->cmb_filter_deviceZone, &zoneFilterNames },
            { ui->cmb_filter_deviceGroup, &groupFilterNames },
            { ui->cmb_info_grpMode, &groupModeNames },
            { ui->cmb_info_grpProfile, &sounderProfileNames },
        };
        for (const auto& [combo, names] : combos) {
            QVERIFY2(combo->count() == names->size(), qPrintable(combo->objectName()));
            QVERIFY2(combo->itemText(0) == names->first(), qPrintable(combo->objectName()));
        }
        QVERIFY(!ui->cmb_filter_deviceGroup->isHidden());

        // The overlay and both fades.
        QCOMPARE(loopNumberOverlay->text(), QStringLiteral("1"));
        QCOMPARE(loopNumberOverlay->minimumSize(), QSize(200, 300));
        QCOMPARE(loopNumberOverlay->maximumSize(), QSize(200, 300));
        QCOMPARE(loopNumberOverlay->font().pixelSize(), 267); // 200 points at 96 dpi
        QCOMPARE(loopNumberOverlay->font().weight(), 75);
        // Painted inside the window (a translucent window of its own is a black box without a
        // compositor), hidden until a page switch flashes it, taking neither the pointer nor the
        // keys: a click made while the number fades reaches the loop views below it.
        QVERIFY(!loopNumberOverlay->isWindow());
        QCOMPARE(loopNumberOverlay->window(), static_cast<QWidget*>(window));
        QVERIFY(loopNumberOverlay->isHidden());
        QVERIFY(loopNumberOverlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(loopNumberOverlay->focusPolicy(), Qt::NoFocus);
        QCOMPARE(loopNumberOverlay->graphicsEffect(), loopOverlayOpacity);
        QCOMPARE(loopOverlayFade->duration(), 200);
        QCOMPARE(loopOverlayFade->easingCurve().type(), QEasingCurve::InBack);
        QCOMPARE(loopOverlayFade->startValue().toDouble(), 1.0);
        QCOMPARE(loopOverlayFade->endValue().toDouble(), 0.0);
        QCOMPARE(progressBarFade->duration(), 2000);
        QCOMPARE(progressBarFade->easingCurve().type(), QEasingCurve::OutCurve);
        QCOMPARE(ui->progressBar->graphicsEffect(), progressBarOpacity);

        // Icons and pictures.
        for (QAction* action : { ui->actionNew, ui->actionOpen, ui->actionSave, ui->actionSave_as,
                 ui->actionExport, ui->actionExit })
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        for (QPushButton* button : { ui->btn_download, ui->btn_upload, ui->btn_stamp })
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        for (QGraphicsScene* scene : { loopScene, zoneScene }) {
            const auto items = scene->items();
            QCOMPARE(items.size(), 1);
            auto* picture = qgraphicsitem_cast<QGraphicsPixmapItem*>(items.first());
            QVERIFY(picture && !picture->pixmap().isNull());
        }
        QCOMPARE(loopScene->items().first()->sceneBoundingRect().height(), 2800.0);
        QCOMPARE(zoneScene->items().first()->sceneBoundingRect().height(), 2500.0);
        QCOMPARE(ui->graph_loop->scene(), loopScene);
        QCOMPARE(ui->graph_zone->scene(), zoneScene);
        for (QGraphicsView* view : { ui->graph_loop, ui->graph_zone, ui->gph_info_deviceImage,
                 ui->gph_info_zoneImage, ui->gph_info_groupImage }) {
            QCOMPARE(view->frameShape(), QFrame::NoFrame);
            QCOMPARE(view->styleSheet(), QStringLiteral("background: transparent"));
        }
        QCOMPARE(ui->scrollArea->widget(), ui->scrollAreaWidgetContents);
        QCOMPARE(ui->scrollArea_zone->widget(), ui->scrollAreaWidget_zone);
        QCOMPARE(ui->scrollArea_group->widget(), ui->scrollAreaWidget_group);
        for (QScrollArea* area : { ui->scrollArea, ui->scrollArea_zone, ui->scrollArea_group })
            QVERIFY(area->widgetResizable());
        // The zone and group panels no narrower than their forms beside a scroll bar; the
        // property column as narrow as the zone or group panel it shows, as wide as the device
        // panel on the device page. The zones page's two panels (the summary, a zone chosen)
        // take one width, so that the lists beside them stay put when a zone is chosen.
        for (QScrollArea* area : { ui->scrollArea_zone, ui->scrollArea_group })
            QVERIFY2(area->minimumWidth() >= area->widget()->minimumSizeHint().width()
                    + area->verticalScrollBar()->sizeHint().width(),
                qPrintable(area->objectName()));
        const int zonePanels = qMax(ui->page_zoneInfo->minimumSizeHint().width(),
            ui->page_zone->minimumSizeHint().width());
        const std::pair<QWidget*, int> panels[] = { { ui->page_zoneInfo, zonePanels },
            { ui->page_zone, zonePanels },
            { ui->page_groupInfo, ui->page_groupInfo->minimumSizeHint().width() } };
        for (const auto& [page, width] : panels) {
            ui->selector_info->setCurrentWidget(page);
            QCOMPARE(ui->selector_info->minimumWidth(), width);
        }
        ui->selector_info->setCurrentWidget(ui->page_deviceInfo);
        QCOMPARE(ui->selector_info->minimumWidth(), 0);
        QVERIFY(ui->selector_info->minimumSizeHint().width()
            >= ui->page_deviceInfo->minimumSizeHint().width());
        QCOMPARE(ui->tab_addressUnaddressable->foregroundRole(), QPalette::Mid);

        // The record of views the commands refresh holds the group list and the two pop-ups of
        // the group buttons; the three shown at a device it makes when a step needs one.
        QCOMPARE(
            undoViewContext->lst_groupsAll(), static_cast<UndoGroupListTarget*>(ui->lst_groupsAll));
        QCOMPARE(undoViewContext->inputGroupsPopup(),
            static_cast<UndoGroupPopupTarget*>(inputGroupsPopup));
        QCOMPARE(undoViewContext->outputGroupsPopup(),
            static_cast<UndoGroupPopupTarget*>(outputGroupsPopup));
        QVERIFY(undoViewContext->inputGroupsClickedPopup());
        QVERIFY(undoViewContext->outputGroupsClickedPopup());
        QVERIFY(undoViewContext->bothGroupsClickedPopup());
        const int modes[] = { 0, 1, 0, 1, 2 };
        const DiaglogDeviceGroups* popups[] = { inputGroupsPopup, outputGroupsPopup,
            window->clickedGroupPopup(0), window->clickedGroupPopup(1),
            window->clickedGroupPopup(2) };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(popups[i]->mode(), modes[i]);
        QCOMPARE(popups[2], inputGroupsClickedPopup);
        QCOMPARE(popups[3], outputGroupsClickedPopup);
        QCOMPARE(popups[4], bothGroupsClickedPopup);

        window->screen_change(0);
        QVERIFY(window->grab().save(WiredWindow::screenshotPath("window_after_setup")));
    }

    // The Apollo tone list holds the first tone of each of its 15 tone pairs; a switch to Argus
    // gives the 31 Argus tones.
    void toneListFollowsTheSystem()
    {
        useSystem(System_Apollo);
        QCOMPARE(ui->cmb_info_tone->count(), 15);
        QCOMPARE(ui->cmb_info_tone->itemText(1), apolloToneNames.at(2));
        QVERIFY(MainSpace::setup_System_type(System_Argus));
        emit window->updateDevicesInTreeView();
        QCOMPARE(ui->cmb_info_tone->count(), 31);
        QCOMPARE(ui->cmb_info_tone->itemText(0), sounderToneNames.first());
    }

    void drops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row"); // -1: below the last row
        QTest::addColumn<bool>("command");
        QTest::addColumn<int>("inputs"); // group 5's counts after the drop
        QTest::addColumn<int>("outputs");
        // Loop 1 addresses 0, 1, 2: classes 1, 2 and 3; address 3 in group 5 already.
        QTest::newRow("classes 1, 2, 3 onto row 5")
            << "1,0,1,1,1,10,1,2,38," << 5 << true << 3 << 3;
        QTest::newRow("a member dropped again") << "1,3,38," << 5 << false << 1 << 1;
        QTest::newRow("fewer than three parts") << "1,0" << 5 << false << 1 << 1;
        QTest::newRow("loop 4 in the second triple") << "1,0,1,4,1,10," << 5 << false << 1 << 1;
        QTest::newRow("a duplicate") << "1,0,1,1,0,1," << 5 << true << 2 << 1;
        QTest::newRow("961 triples") << triples(961) << 5 << false << 1 << 1;
        QTest::newRow("the empty area") << "1,0,1,1,1,10," << -1 << false << 1 << 1;
    }

    void drops()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(bool, command);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        useSystem(System_Argus);
        window->screen_change(GroupsTab);
        place(1, 0, InputOnlyId);
        place(1, 1, OutputOnlyId);
        place(1, 2, BothId);
        Device* member = place(1, 3, BothId);
        QBitArray five(64);
        five.setBit(5);
        member->setInputGroups(five);
        member->setOutputGroups(five);
        const QVector<QBitArray> before = allSets();
        const QPoint at = row >= 0 ? groupRow(row) : groupRow(63) + QPoint(0, 200);
        if (row < 0)
            QVERIFY(!ui->lst_groupsAll->indexAt(at).isValid());
        dropOnGroups(text, at);
        QCOMPARE(undoStack->count(), command ? 1 : 0);
        QCOMPARE(groupAt(5)->getInpDevPop(), inputs);
        QCOMPARE(groupAt(5)->getOutpDevPop(), outputs);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        if (!command) {
            QCOMPARE(allSets(), before);
            return;
        }
        QVERIFY(dynamic_cast<const command_dragNewDevicesToGroups*>(undoStack->command(0)));
        QCOMPARE(groupListModel->index(5, 2).data().toString(), QString::number(inputs + outputs));
        QCOMPARE(ui->lst_groupsAll->currentGroup(), 5);
        undoStack->undo();
        QCOMPARE(allSets(), before);
        QCOMPARE(groupAt(5)->getGroupDevPop(), 2);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        undoStack->redo();
        QCOMPARE(groupAt(5)->getInpDevPop(), inputs);
    }

    // The drag text of three devices selected in the all-devices table, dropped on group 6.
    void tableSelectionOntoAGroup()
    {
        useSystem(System_Argus);
        place(1, 0, InputOnlyId);
        place(1, 1, OutputOnlyId);
        place(1, 2, BothId);
        window->screen_change(GroupsTab);
        QTableView* table = ui->tbl_allDevices;
        table->clearSelection();
        for (int row : { 240, 241, 242 })
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QString text = DeviceDragBuilder::fromTable(table).text;
        QCOMPARE(text, QStringLiteral("1,0,1,1,1,10,1,2,38,"));
        dropOnGroups(text, groupRow(5));
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(groupAt(5)->getInpDevPop(), 2);
        QCOMPARE(groupAt(5)->getOutpDevPop(), 2);
        QCOMPARE(groupListModel->index(5, 2).data().toString(), QStringLiteral("4"));
        undoStack->undo();
        QCOMPARE(groupAt(5)->getGroupDevPop(), 0);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    // A type-112 device among the dropped ones. In Argus it is the radio input/output module:
    // the dialog's choice is what it keeps, and the whole drop is one undo step. In Apollo it is
    // a beam detector, which joins as its class says, without a dialog.
    void choiceDialogInTheDrop_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("choiceId"); // the catalogue's device of type 112
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("input"); // of the type-112 device after the drop
        QTest::addColumn<bool>("output");
        QTest::newRow("Argus radio module: input ticked in the dialog")
            << int(System_Argus) << ChoiceId << 1 << true << false;
        QTest::newRow("Apollo beam detector: an input by its class")
            << int(System_Apollo) << ApolloBeamId << 0 << true << false;
    }

    void choiceDialogInTheDrop()
    {
        QFETCH(int, system);
        QFETCH(int, choiceId);
        QFETCH(int, dialogs);
        QFETCH(bool, input);
        QFETCH(bool, output);
        const System_t was = MainSpace::get_System_type();
        const auto systemAgain = qScopeGuard([was] { MainSpace::setup_System_type(was); });
        MainSpace::setup_System_type(System_t(system));
        window->screen_change(GroupsTab);
        QCOMPARE(place(0, 10, choiceId)->getType(), 112);
        place(0, 11, InputOnlyId);
        const QVector<QBitArray> before = allSets();
        int shown = 0;
        customListGroupsView::setGroupDialogRunner([&](dialogGroupSelect& dialog) {
            ++shown;
            customTableSelectIOGroup* model = dialog.tableModel();
            QCOMPARE(model->rowCount(), 1);
            model->setData(model->index(0, 4), Qt::Checked, Qt::CheckStateRole);
            dialog.okayButton()->click();
        });
        dropOnGroups(QStringLiteral("0,10,112,0,11,1,"), groupRow(20));
        customListGroupsView::setGroupDialogRunner({});
        QCOMPARE(shown, dialogs);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(deviceAt(0, 10)->isInInputGroup(20), input);
        QCOMPARE(deviceAt(0, 10)->isInOutputGroup(20), output);
        QVERIFY(deviceAt(0, 11)->isInInputGroup(20));
        QCOMPARE(groupAt(20)->getInpDevPop(), 2);
        QCOMPARE(groupAt(20)->getOutpDevPop(), 0);
        undoStack->undo();
        QCOMPARE(allSets(), before);
        QCOMPARE(groupAt(20)->getGroupDevPop(), 0);
    }

    // A tick in a pop-up reaches the window as one undo step; its undo key undoes it.
    void popupTickAndUndoKey()
    {
        useSystem(System_Argus);
        window->screen_change(0);
        selectModuleAt30();
        inputGroupsPopup->setLoopAddr(0, 30);
        customTableGroupsModel* grid = inputGroupsPopup->inputGroups();
        QVERIFY(grid->setData(grid->index(0, 3), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(undoStack->count(), 1);
        QVERIFY(deviceAt(0, 30)->isInInputGroup(3));
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(inputGroupsPopup->inputGrid(), &other);
        QCOMPARE(undoStack->index(), 1);
        QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(inputGroupsPopup->inputGrid(), &undoKey);
        QCOMPARE(undoStack->index(), 0);
        QVERIFY(!deviceAt(0, 30)->isInInputGroup(3));
        QKeyEvent redoKey(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
        QApplication::sendEvent(inputGroupsPopup->inputGrid(), &redoKey);
        QCOMPARE(undoStack->index(), 1);
        QVERIFY(deviceAt(0, 30)->isInInputGroup(3));
        inputGroupsPopup->closePopup();
    }

    // The pop-ups shown at a device are not made with the window. An undo or redo step of a
    // change made in one shows it again at the device: that makes it, wired as the window's
    // other pop-ups (its undo key is a step, its tick an edit), and a pop-up made while edits
    // are refused is refused them too.
    void clickedPopupsMadeWhenFirstNeeded_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("undo");
        QTest::newRow("input groups, undo") << 0 << true;
        QTest::newRow("output groups, redo") << 1 << false;
        QTest::newRow("both, undo") << 2 << true;
    }

    void clickedPopupsMadeWhenFirstNeeded()
    {
        QFETCH(int, mode);
        QFETCH(bool, undo);
        buildWindow();
        QCOMPARE(inputGroupsClickedPopup, nullptr);
        QCOMPARE(outputGroupsClickedPopup, nullptr);
        QCOMPARE(bothGroupsClickedPopup, nullptr);

        // One made while the wizard is open refuses edits, as the window's others do, until
        // the wizard has gone.
        const int early = (mode + 1) % 3;
        ui->actionNew->trigger();
        QTRY_VERIFY(window->wizard());
        QVERIFY(!inputGroupsPopup->isEnabled());
        QVERIFY(!window->clickedGroupPopup(early)->isEnabled());
        window->wizard()->reject();
        QTRY_VERIFY(window->clickedGroupPopup(early)->isEnabled());
        QVERIFY(inputGroupsPopup->isEnabled());

        useSystem(System_Argus);
        window->screen_change(0);
        ui->tab_tableList->setCurrentIndex(1); // the loop list: the pop-up opens at the device
        selectModuleAt30();
        QBitArray groups(64);
        groups.setBit(3);
        // Group 4 ticked: the set proposed, and the group clicked.
        if (mode == 0)
            window->showGroupInputClickedInfo(groups, 1, groups);
        else if (mode == 1)
            window->showGroupOutputClickedInfo(groups, 1, groups);
        else
            window->showGroupInputBothClickedInfo(groups, 1, groups);
        QCOMPARE(undoStack->count(), 1);
        if (undo)
            undoStack->undo();
        else {
            undoStack->undo();
            window->clickedGroupPopup(mode)->closePopup();
            QTRY_VERIFY_WITH_TIMEOUT(!window->clickedGroupPopup(mode)->isVisible(), 10000);
            undoStack->redo();
        }
        DiaglogDeviceGroups* const made[]
            = { inputGroupsClickedPopup, outputGroupsClickedPopup, bothGroupsClickedPopup };
        DiaglogDeviceGroups* popup = made[mode];
        QVERIFY(popup);
        QCOMPARE(window->clickedGroupPopup(mode), popup);
        QCOMPARE(popup->mode(), mode);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        QVERIFY(popup->isEnabled());
        QCOMPARE(made[(mode + 2) % 3], nullptr); // closing one not made makes none
        QVERIFY(popup->grab().save(WiredWindow::screenshotPath(
            QStringLiteral("clicked_popup_%1").arg(mode))));

        // Its undo key is one step, its tick an edit of the device it shows.
        const int index = undoStack->index();
        QKeyEvent key(QEvent::KeyPress, undo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
        emit popup->signal_undoRedoKeys(&key);
        QCOMPARE(undoStack->index(), undo ? index + 1 : index - 1);
        popup->setLoopAddr(0, 30);
        const int before = undoStack->index();
        customTableGroupsModel* grid = mode == 1 ? popup->outputGroups() : popup->inputGroups();
        QVERIFY(grid->setData(grid->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(undoStack->index(), before + 1);
        QVERIFY(mode == 1 ? deviceAt(0, 30)->isInOutputGroup(9)
                          : deviceAt(0, 30)->isInInputGroup(9));
        popup->closePopup();
        windowUsed = true;
    }

    void groupsPageScreenshot()
    {
        useSystem(System_Argus);
        window->screen_change(GroupsTab);
        place(0, 0, InputOnlyId);
        place(0, 1, BothId);
        place(2, 7, OutputOnlyId);
        dropOnGroups(QStringLiteral("0,0,1,0,1,38,2,7,10,"), groupRow(2));
        groupAt(2)->setName(QStringLiteral("Stair cores"));
        QTest::mouseClick(ui->lst_groupsAll->viewport(), Qt::LeftButton, {}, groupRow(2));
        QCOMPARE(ui->lst_groupsAll->currentGroup(), 2);
        QVERIFY(window->grab().save(WiredWindow::screenshotPath("groups_page")));
    }
};

QTEST_MAIN(TestGroupViews)
#include "tst_groupviews.moc"
