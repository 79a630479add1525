#include "views/imagedelegate.h"

ImageDelegate::ImageDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
