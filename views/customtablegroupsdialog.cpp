/*
 * Ticks or unticks one check column of every selected row of the group choice table through a
 * right-click menu. Each of the four actions calls setColumnOfSelectedRows with the input or
 * output column of customTableSelectIOGroup and a state. That writes the check state through the
 * model row by row, then resets the view so every row is read again.
 */
#include "views/customtablegroupsdialog.h"

#include "views/customtableselectiogroup.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

customTableGroupsDialog::customTableGroupsDialog(QWidget* parent)
    : QTableView(parent)
    , menu(new QMenu(this))
    , enableInput(new QAction(QStringLiteral("Enable Input"), this))
    , disableInput(new QAction(QStringLiteral("Disable Input"), this))
    , enableOutput(new QAction(QStringLiteral("Enable Output"), this))
    , disableOutput(new QAction(QStringLiteral("Disable Output"), this))
{
    connect(enableInput, &QAction::triggered, this, &customTableGroupsDialog::setInput);
    connect(disableInput, &QAction::triggered, this, &customTableGroupsDialog::delInput);
    connect(enableOutput, &QAction::triggered, this, &customTableGroupsDialog::setOutput);
    connect(disableOutput, &QAction::triggered, this, &customTableGroupsDialog::delOutput);
}

void customTableGroupsDialog::setInput()
{
    setColumnOfSelectedRows(customTableSelectIOGroup::inputColumn, true);
}

void customTableGroupsDialog::delInput()
{
    setColumnOfSelectedRows(customTableSelectIOGroup::inputColumn, false);
}

void customTableGroupsDialog::setOutput()
{
    setColumnOfSelectedRows(customTableSelectIOGroup::outputColumn, true);
}

void customTableGroupsDialog::delOutput()
{
    setColumnOfSelectedRows(customTableSelectIOGroup::outputColumn, false);
}

void customTableGroupsDialog::setColumnOfSelectedRows(int column, bool on)
{
    if (!model() || !selectionModel())
        return;
    // lastRow skips an index whose row matches the one before it, so a row selected in several
    // cells gets one write when its cells come in sequence.
    int lastRow = -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        if (index.row() == lastRow)
            continue;
        lastRow = index.row();
        model()->setData(
            model()->index(index.row(), column), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The reset makes the view read every check state again and drops the selection.
    reset();
}

void customTableGroupsDialog::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    // The base handler runs first for every button, so a right click opens the menu only after the
    // press has been handled as usual.
    if (event->button() != Qt::RightButton)
        return;
    for (QAction* action : { enableInput, disableInput, enableOutput, disableOutput })
        menu->addAction(action);
    menu->popup(event->globalPos());
}
