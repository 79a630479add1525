#include "views/customtableview.h"

customTableView::customTableView(QWidget* parent)
    : QTableView(parent)
{
}

void customTableView::copyCell()
{
}

void customTableView::pasteCell()
{
}

void customTableView::deleteCell()
{
}

void customTableView::cutCell()
{
}
