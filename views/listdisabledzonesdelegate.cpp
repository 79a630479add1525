#include "views/listdisabledzonesdelegate.h"

ListDisabledZonesDelegate::ListDisabledZonesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
