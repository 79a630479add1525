#include "views/customlistgroupsview.h"

customListGroupsView::customListGroupsView(QWidget* parent)
    : QTableView(parent)
{
}
