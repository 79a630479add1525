#include "views/dialoggroupselect.h"

#include "views/columnwidths.h"
#include "views/customtablegroupsdialog.h"
#include "views/customtableselectiogroup.h"
#include "views/listfilteredtypedevices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ScrollBarRoom = 15; // beside the columns, for more rows than show at once
constexpr int RowHeight = 30;
constexpr int HeaderHeight = 25;
constexpr int RowsWithoutScrolling = 15;
constexpr int ButtonWidth = 100;
constexpr int ButtonMargin = 11;
constexpr int Spacing = 6;
constexpr int Stretch = 5;
} // namespace

dialogGroupSelect::dialogGroupSelect(
    QWidget* parent, const QString& deviceList, int count, int group)
    : QDialog(parent)
    , targetGroup(group)
    , view(new customTableGroupsDialog)
    , model(new customTableSelectIOGroup(nullptr, deviceList, count, group))
    , delegate(new ListFilteredTypeDevices)
    , okay(new QPushButton(QStringLiteral("Okay")))
    , cancel(new QPushButton(QStringLiteral("Cancel")))
{
    setWindowFlags(
        Qt::Popup | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    view->setItemDelegate(delegate);
    view->setModel(model);

    view->verticalHeader()->hide();
    // Header and rows fill the table's height exactly: no frame, a header of its own height.
    view->setFrameShape(QFrame::NoFrame);
    view->horizontalHeader()->setFixedHeight(HeaderHeight);
    view->verticalHeader()->setMinimumSectionSize(
        qMin(view->verticalHeader()->minimumSectionSize(), RowHeight));
    // As wide as its columns and a vertical scroll bar.
    view->setFixedWidth(ColumnWidths::total(ColumnWidths::View::GroupChoice) + ScrollBarRoom);
    // At most 15 rows show without scrolling; the rows are those the model listed.
    const int rows = qMin(model->rowCount(), RowsWithoutScrolling);
    view->setFixedHeight(RowHeight * rows + HeaderHeight);
    view->verticalHeader()->setDefaultSectionSize(RowHeight);
    ColumnWidths::keep(view, ColumnWidths::View::GroupChoice);
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing);
    column->addWidget(view, Stretch, Qt::AlignHCenter | Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(ButtonMargin, ButtonMargin, ButtonMargin, ButtonMargin);
    buttons->setSpacing(Spacing);
    for (QPushButton* button : { okay, cancel }) {
        button->setFixedWidth(ButtonWidth);
        buttons->addWidget(button, Stretch, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, model, &customTableSelectIOGroup::dontSaveChanges);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(okay, &QPushButton::clicked, this, &QDialog::close);
}

dialogGroupSelect::~dialogGroupSelect()
{
    // The view goes with the dialog; it lets go of the model and the delegate first.
    view->setModel(nullptr);
    view->setItemDelegate(nullptr);
    delete model;
    delete delegate;
}
