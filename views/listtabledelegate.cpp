#include "views/listtabledelegate.h"

#include "commands/undoviewtargets.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "views/imagedelegate.h"

#include <QPainter>

namespace {
using Column = UndoLoopListTarget::Column;
constexpr int pictureWidth = 25;
constexpr int textLeft = 10;
constexpr int textTop = 8;
constexpr int pictureTop = 3;
} // namespace

ListTableDelegate::ListTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListTableDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int hoverRow = index.data(Qt::UserRole).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    QPixmap picture = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    if (!picture.isNull())
        picture = picture.scaledToWidth(pictureWidth, Qt::SmoothTransformation);

    const QRect& cell = option.rect;
    // Text boxes start 10 pixels right of and 8 below the cell's corner, as far as the cell goes.
    const auto textBox = [&cell](int left) {
        return QRect(left + textLeft, cell.y() + textTop,
            qMax(0, cell.right() + 1 - left - textLeft), qMax(0, cell.height() - textTop));
    };

    painter->save();
    ImageDelegate::paintBackground(painter, option, hoverRow == index.row());

    const Device* device = deviceAt(unsigned(currentLoop), unsigned(index.row()));
    const bool configured = device && !device->isEmpty();
    QString shown;
    switch (index.column()) {
    case Column::AddressColumn:
        shown = text;
        break;
    case Column::PartColumn:
        painter->drawPixmap(cell.x(), cell.y() + pictureTop, picture);
        painter->drawText(textBox(cell.x() + picture.width()), Qt::AlignLeft, text);
        break;
    case Column::NameColumn:
        if (configured)
            shown = device->getName();
        break;
    case Column::ZoneNameColumn:
        if (configured) {
            const Zones* zone = zoneAt(unsigned(device->getZone()));
            shown = zone ? zone->getName() : QString();
        }
        break;
    case Column::ZoneColumn:
        if (configured)
            shown = QString::number(device->getZone() + 1);
        break;
    case Column::GroupsColumn:
        if (configured)
            shown = QString::number(device->countGroups());
        break;
    default:
        break;
    }
    if (!shown.isEmpty())
        painter->drawText(textBox(cell.x()), Qt::AlignLeft, shown);
    painter->restore();
}
