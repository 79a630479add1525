/*
 * Paints loop list cells. The address and part columns use the model's display text, the part
 * beside the row's picture. The name, zone name, zone and group columns read the device at the
 * row's address on currentLoop through deviceText(). That same text, shortened in the middle when
 * too wide, answers tool tips.
 */
#include "views/listtabledelegate.h"

#include "commands/undoviewtargets.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "views/imagedelegate.h"
#include "views/nameelision.h"

#include <QHelpEvent>
#include <QPainter>

namespace {
using Column = UndoLoopListTarget::Column;
constexpr int pictureWidth = 25;
constexpr int textLeft = 10;
constexpr int textTop = 8;
constexpr int pictureTop = 3;

// The room of a text box that starts textLeft into the cell.
int textRoom(const QRect& cell) { return qMax(0, cell.width() - textLeft); }
} // namespace

// The row is the address on currentLoop. A missing or empty device gives empty text, so nothing is
// drawn and no tip is shown. The zone number is shown counted from 1, so a stored 0 shows as "1".
// A zone not found gives an empty zone name.
QString ListTableDelegate::deviceText(int row, int column)
{
    const Device* device = deviceAt(unsigned(currentLoop), unsigned(row));
    if (!device || device->isEmpty())
        return {};
    switch (column) {
    case Column::NameColumn:
        return device->getName();
    case Column::ZoneNameColumn: {
        const Zones* zone = zoneAt(unsigned(device->getZone()));
        return zone ? zone->getName() : QString();
    }
    case Column::ZoneColumn:
        return QString::number(device->getZone() + 1);
    case Column::GroupsColumn:
        return QString::number(device->countGroups());
    default:
        return {};
    }
}

ListTableDelegate::ListTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListTableDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A cell whose user-role number equals its own row sets paintBackground's flag, and every cell
    // of that row shares it.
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

    QString shown;
    switch (index.column()) {
    case Column::AddressColumn:
        shown = text;
        break;
    case Column::PartColumn:
        painter->drawPixmap(cell.x(), cell.y() + pictureTop, picture);
        // The part text is drawn here without shortening. shown stays empty, so the one-line draw
        // below skips this column.
        painter->drawText(textBox(cell.x() + picture.width()), Qt::AlignLeft, text);
        break;
    default:
        shown = deviceText(index.row(), index.column());
        break;
    }
    // One line: a name wrapped would run over the rows below; one too long gives way in the
    // middle.
    if (!shown.isEmpty())
        painter->drawText(textBox(cell.x()), Qt::AlignLeft | Qt::TextSingleLine,
            NameElision::shorten(painter->fontMetrics(), shown, textRoom(cell)));
    painter->restore();
}

bool ListTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Columns before NameColumn get the base delegate's help.
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.column() < Column::NameColumn)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    return NameElision::answerToolTip(event, view, option.rect,
        deviceText(index.row(), index.column()), textRoom(option.rect));
}
