#include "views/listallzonesdelegate.h"

ListAllZonesDelegate::ListAllZonesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
