// Page switching: the navigation tabs to the pages of the work area and the information column,
// the loop shown with its census and its big number, and the mimic.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/dimensions.h"
#include "model/panel.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/model_nagivation.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "panelui/widget_transfercommands.h"
#include "views/customlistalldevicesview.h"

#include <QEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <functional>
#include <utility>

#include "ui_mainspace.h"

namespace {

// Tab indexes of the navigation bar.
constexpr int LastLoopTab = Dimensions::LastLoop; // the tabs of loops 1..4 come first
constexpr int ZonesTab = Model_nagivation::zonesTab;
constexpr int GroupsTab = Model_nagivation::groupsTab;
constexpr int ArgusProfilesTab = Model_nagivation::argusProfilesTab;
constexpr int MimicTab = Model_nagivation::mimicTab;

// Pages of selector_Screen and selector_zonesGroups; those of selector_info by their widgets.
constexpr int LoopsPage = 0;
constexpr int ZonesGroupsPage = 1;
constexpr int ZonesSubPage = 0;
constexpr int GroupsSubPage = 1;

// The work page of each tab from 6 (Argus profiles) to 10 (transfer).
constexpr int SettingsPages[] = { 2, 3, 4, 5, 6 };

constexpr int OverlayOffset = 50; // pixels up and left of the loop views' centre

const char* const PlainToolBar = "QToolBar{border-bottom: 0px;}";
const char* const LinedToolBar = "QToolBar{border-bottom: 1px solid rgb(185,185,185);}";

} // namespace

void MainSpace::screen_change(int index)
{
    if (index < 0 || index > MimicTab)
        return;

    if (index == MimicTab) {
        // A toggle: the pages stay as they were. Once the mimic's window has closed, the tab of
        // the page shown is highlighted again (watchMimicClosing).
        if (panelSimulator->isVisible())
            panelSimulator->hide();
        else
            panelSimulator->show();
        return;
    }
    shownTab = index;
    // The page switch below comes after whatever a hold of the property panel kept back.
    showHeldInfoPage();
    showTabPage(index);
    if (index <= LastLoopTab)
        flashLoopNumber(index);
}

void MainSpace::showTabPage(int index)
{
    QWidget* infoPage = ui->page_loop;
    bool infoShown = true;
    bool statusShown = true;
    if (index <= LastLoopTab) {
        showLoopCensus(index);
        showLoop(index);
        ui->selector_Screen->setCurrentIndex(LoopsPage);
    } else if (index == ZonesTab) {
        showZonesAndGroupsFromRecords(MemberSelection::Cleared);
        applyAllDevicesFilter();
        ui->selector_Screen->setCurrentIndex(ZonesGroupsPage);
        ui->selector_zonesGroups->setCurrentIndex(ZonesSubPage);
        infoPage = ui->page_zone;
        const Panel* panel = thePanel();
        ui->txt_zone_no->setText(QString::number(panel ? panel->getType() : 0));
        ui->txt_loop_usedZonesNo->setText(QString::number(countZonesInUse()));
    } else if (index == GroupsTab) {
        allDevicesLoopFilter = ui->cmb_filter_deviceLoop->currentIndex() - 1;
        allDevicesTypeFilter = ui->cmb_filter_deviceType->currentIndex();
        allDevicesZoneFilter = ui->cmb_filter_deviceZone->currentIndex() - 1;
        allDevicesGroupFilter = ui->cmb_filter_deviceGroup->currentIndex() - 1;
        showZonesAndGroupsFromRecords(MemberSelection::Cleared);
        applyAllDevicesFilter();
        ui->selector_Screen->setCurrentIndex(ZonesGroupsPage);
        ui->selector_zonesGroups->setCurrentIndex(GroupsSubPage);
        infoPage = ui->page_groupInfo;
    } else {
        ui->selector_Screen->setCurrentIndex(SettingsPages[index - ArgusProfilesTab]);
        infoShown = false;
        // The panel, network and transfer pages use the whole height.
        statusShown = index <= ArgusProfilesTab + 1;
    }
    ui->selector_info->setCurrentWidget(infoPage);
    ui->selector_info->setVisible(infoShown);
    ui->statusBar->setVisible(statusShown);
    ui->toolBar->setStyleSheet(
        QString::fromLatin1(index == ArgusProfilesTab ? LinedToolBar : PlainToolBar));
}

void MainSpace::showConfigurationAfresh()
{
    // Nothing chosen or begun in the property column belongs to the new configuration: no edit
    // is pending, no device view selects anything, the device panel shows no device.
    pendingEdits.clear();
    deviceNamePending = false;
    for (const DeviceSelection::View& view : deviceViews()) {
        if (QItemSelectionModel* selection = view.view->selectionModel())
            selection->clear();
    }
    if (sharedSelectionModel)
        sharedSelectionModel->clear();
    // Nor does the all-devices table, from which a drag takes every device selected, nor the
    // zone list.
    for (QAbstractItemView* view :
        std::initializer_list<QAbstractItemView*> { ui->tbl_allDevices, ui->lst_zoneMap }) {
        if (QItemSelectionModel* selection = view->selectionModel())
            selection->clear();
    }
    hideAllInfoWidgets();
    // The pages show the new configuration's records; the page shown stays, laid out for the new
    // configuration as a click on its tab would.
    emit configurationReplaced();
    showTabPage(shownTab);
    // No transfer of the configuration left behind is a result of this one.
    ui->wig_panelCommands->clearResults();
    showStartingStampRow();
}

void MainSpace::showReplacedConfiguration()
{
    showPanelInfoViews();
    showSounderProfileInfoViews();
    showZonesAndGroupsFromRecords();
    recheckZoneWarnings();
    if (shownTab <= LastLoopTab)
        showLoopCensus(shownTab);
    ui->tbl_loop1->viewport()->update();
    ui->lst_loop1->viewport()->update();
    // The device panel shows the highlight as a fresh click on it shows it, with what the
    // records now hold (a read from the panel leaves the engineer's selection, and the device
    // shown, as they were): the device by the kind it has now, its picture and the count.
    if (ui->selector_info->currentWidget() == ui->page_deviceInfo)
        showHighlightAfresh();
}

void MainSpace::watchMimicClosing()
{
    // The mimic is a window of its own: closed with its tab or with its title-bar button, it
    // hides; a window manager minimising it does not count.
    class MimicClosing : public QObject
    {
    public:
        MimicClosing(QObject* parent, std::function<void()> closed)
            : QObject(parent)
            , m_closed(std::move(closed))
        {
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && !event->spontaneous())
                m_closed();
            return false;
        }

    private:
        std::function<void()> m_closed;
    };
    panelSimulator->installEventFilter(
        new MimicClosing(panelSimulator, [this] { ui->wig_navigation->highlight(shownTab); }));
}

void MainSpace::showFirstTabForHiddenPage()
{
    const Table_navigation* tabs = ui->wig_navigation->view();
    // The page shown keeps its tab in view: it stays.
    if (!tabs->isColumnHidden(shownTab))
        return;
    for (int tab = 0; tab < tabs->model()->columnCount(); ++tab) {
        if (tab != MimicTab && !tabs->isColumnHidden(tab)) {
            ui->wig_navigation->set_index(tab);
            return;
        }
    }
}

void MainSpace::showLoopCensus(int loop)
{
    ui->txt_loop_no->setText(QString::number(loop + 1));
    const QList<int> census = loopDeviceCensus(loop);
    QLabel* const labels[] = { ui->txt_loop_population, ui->txt_loop_detector,
        ui->txt_loop_callPoint, ui->txt_loop_module, ui->txt_loop_sounder, ui->txt_loop_visual };
    for (int i = 0; i < int(std::size(labels)); ++i)
        labels[i]->setText(QString::number(census.value(i)));
}

void MainSpace::flashLoopNumber(int loop)
{
    // Nobody sees a window not shown (its own first page switch, New before it is shown), and
    // its loop views have no place yet to flash the number over.
    if (!isVisible())
        return;
    // Where the number appears: the centre of the loop views, up and left by its offset, in the
    // window the number is painted in.
    const QRect views = ui->tab_tableList->geometry();
    const QPoint centre((views.left() + views.right()) / 2 - OverlayOffset,
        (views.top() + views.bottom()) / 2 - OverlayOffset);
    loopNumberOverlay->setText(QString::number(loop + 1));
    loopNumberOverlay->move(ui->tab_tableList->parentWidget()->mapTo(this, centre));
    loopNumberOverlay->raise();
    // A second visit while the fade still runs starts it again.
    loopOverlayFade->stop();
    loopOverlayFade->start();
    loopNumberOverlay->show();
}
