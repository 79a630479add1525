#include "views/customlisttableview.h"

customListTableView::customListTableView(QWidget* parent)
    : QTableView(parent)
{
}

void customListTableView::copyVCell()
{
}

void customListTableView::pasteVCell()
{
}

void customListTableView::deleteVCell()
{
}

void customListTableView::cutVCell()
{
}
