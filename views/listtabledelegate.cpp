#include "views/listtabledelegate.h"

ListTableDelegate::ListTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
