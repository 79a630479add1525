#include "views/listalldevicedelegate.h"

listAllDeviceDelegate::listAllDeviceDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
