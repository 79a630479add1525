#include "views/listdevicesdelegate.h"

ListDevicesDelegate::ListDevicesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
