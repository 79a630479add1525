#include "panelui/widget_navigation.h"

#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "panelui/delegate_navigation.h"
#include "panelui/delegate_navigationwarning.h"
#include "panelui/model_nagivation.h"
#include "panelui/table_navigation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

constexpr int tabWidth = 56; // pixels: the captions are at most 46 wide
constexpr int tabHeight = 72; // pixels, the one row
const QSize viewSize(780, 200);
const QSize barSize(811, 218);

} // namespace

Widget_navigation::Widget_navigation(QWidget* parent)
    : QWidget(parent)
    , plainDelegate(std::make_unique<Delegate_navigation>())
    , warningDelegate(std::make_unique<Delegate_navigationWarning>())
    , tabModel(std::make_unique<Model_nagivation>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Widget_navigation"));
    resize(barSize);
    setStyleSheet(QString());
    setBackgroundRole(QPalette::Window);
    setWindowTitle(QStringLiteral("Form"));

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    tableView = new Table_navigation(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setMinimumSize(viewSize);
    tableView->setMaximumSize(viewSize);
    tableView->setFrameShape(QFrame::NoFrame);
    horizontalLayout->addWidget(tableView);

    tableView->setModel(tabModel.get());
    tableView->setItemDelegate(plainDelegate.get());
    tableView->verticalHeader()->setVisible(false);
    tableView->horizontalHeader()->setDefaultSectionSize(tabWidth);
    tableView->horizontalHeader()->setVisible(false);
    tableView->verticalHeader()->setDefaultSectionSize(tabHeight);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    tableView->setShowGrid(false);
    // Tab 0 starts selected; the page switch is not connected yet, so nobody hears of it.
    tableView->set_index(0);
    connect(tableView, &Table_navigation::mouseReleased_updateUI, this,
        &Widget_navigation::screenSelect);
    tableView->showColumn(Model_nagivation::groupsTab);
}

Widget_navigation::~Widget_navigation()
{
    // The view goes before the model and the painters it uses.
    delete tableView;
}

int Widget_navigation::get_index() const { return tableView->get_index(); }

void Widget_navigation::set_index(int index) { tableView->set_index(index); }

void Widget_navigation::highlight(int index)
{
    QItemSelectionModel* selection = tableView->selectionModel();
    if (!selection || index < 0 || index >= tabModel->columnCount())
        return;
    selection->select(tabModel->index(0, index), QItemSelectionModel::ClearAndSelect);
}

void Widget_navigation::showAllTabs()
{
    for (int column = 0; column < tabModel->columnCount(); ++column)
        tableView->showColumn(column);
}

void Widget_navigation::update_visibleScreens()
{
    const System_t type = SystemType::get();
    if (type == System_Repeater) {
        for (int column : { 7, 6, 0, 1, 2, 3, 5, 4 })
            tableView->hideColumn(column);
        fitToShownTabs();
        return;
    }

    const Panel* panel = thePanel();
    const int loops = panel ? panel->getNumLoops() : 0;
    tableView->showColumn(Model_nagivation::groupsTab);
    tableView->showColumn(Model_nagivation::zonesTab);
    // With no loops, or no panel yet, the loop tabs keep what they showed.
    if (loops >= 1 && loops <= Model_nagivation::loopTabCount) {
        for (int column = 0; column < Model_nagivation::loopTabCount; ++column)
            tableView->setColumnHidden(column, column >= loops);
    }

    const bool apollo = type == System_Apollo;
    tableView->setColumnHidden(Model_nagivation::apolloProfilesTab, !apollo);
    tableView->setColumnHidden(Model_nagivation::argusProfilesTab, apollo);
    fitToShownTabs();
}

void Widget_navigation::fitToShownTabs()
{
    // The view keeps its twelve places; the bar claims the shown tabs' and no less, so that on a
    // 1280-pixel screen the tool bar has room for every tab and the connection bar.
    int shown = 0;
    for (int column = 0; column < tabModel->columnCount(); ++column)
        shown += tableView->isColumnHidden(column) ? 0 : 1;
    setFixedWidth(shown * tabWidth);
}

void Widget_navigation::screenSelect(int screen) { emit screenSelected(screen); }

void Widget_navigation::changeDelegateToWarning(bool warning)
{
    if (warning)
        tableView->setItemDelegate(warningDelegate.get());
    else
        tableView->setItemDelegate(plainDelegate.get());
}
