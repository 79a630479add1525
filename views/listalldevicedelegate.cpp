#include "views/listalldevicedelegate.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "views/cellbackground.h"
#include "views/customlistalldevicesmodel.h"
#include "views/devicepixmap.h"
#include "views/nameelision.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int TextLeft = 5;
constexpr int TextTop = 8;
constexpr int TextWidth = 55; // grows with the cell's left edge
constexpr int TextHeight = 105; // grows with the cell's left edge
constexpr int PictureTop = 3;
constexpr int PartGap = 10;

using Column = customListAllDevicesModel::Column;

// The live device at a row's loop and address; null when there is none.
const Device* deviceAtRow(int loop, int address)
{
    return loop >= 0 && address >= 0 ? deviceAt(unsigned(loop), unsigned(address)) : nullptr;
}

// The live device of the row's "L,A" text; null when there is none.
const Device* deviceOfRow(const QModelIndex& index)
{
    int loop = 0;
    int address = 0;
    if (!customListAllDevicesModel::parseRowText(index.data().toString(), loop, address))
        return nullptr;
    return deviceAtRow(loop, address);
}

// A cell's text box; its width and height grow with the cell's left edge.
QRect textBox(const QRect& cell)
{
    return QRect(cell.x() + TextLeft, cell.y() + TextTop, cell.x() + TextWidth,
        cell.x() + TextHeight);
}

// The last pixel column a name may take: the cell's, its text box's or, in a list, the last
// the list's viewport shows.
int nameRight(const QStyleOptionViewItem& option, const QRect& box)
{
    int right = qMin(option.rect.right(), box.right());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        right = qMin(right, view->viewport()->rect().right());
    return right;
}

// The pixels a part number may take beside a picture of the width, to the cell's right edge.
int partRoom(const QRect& cell, int pictureWidth)
{
    return qMax(0, cell.right() + 1 - (cell.x() + pictureWidth + PartGap));
}

} // namespace

listAllDeviceDelegate::listAllDeviceDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QString listAllDeviceDelegate::fittedPart(const QString& part, int cellWidth, int pictureWidth)
{
    if (partCharWidth * part.size() > cellWidth - pictureWidth)
        return part.left(partShown) + QStringLiteral("...");
    return part;
}

void listAllDeviceDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    int loop = 0;
    int address = 0;
    if (!customListAllDevicesModel::parseRowText(index.data().toString(), loop, address))
        return;
    const Device* device = deviceAtRow(loop, address);

    // The small picture, in the device column alone: scaled for every cell of the row, it was
    // the most of what a member list's repaint cost.
    QPixmap picture;
    if (device && index.column() == Column::DeviceColumn) {
        const QPixmap full = devicePixmap(device->getPixmap());
        if (!full.isNull())
            picture = full.scaledToWidth(pictureWidth, Qt::FastTransformation);
    }

    painter->save();
    if (!CellBackground::fillSelected(painter, option))
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));

    const int x = option.rect.x();
    const int y = option.rect.y();
    QRect box = textBox(option.rect);
    QString text;
    switch (index.column()) {
    case Column::LoopColumn:
        text = QString::number(loop + 1);
        break;
    case Column::AddressColumn:
        text = QString::number(address + 1);
        break;
    case Column::DeviceColumn:
        if (!picture.isNull())
            painter->drawPixmap(x, y + PictureTop, picture);
        box.moveLeft(x + picture.width() + PartGap);
        if (device) {
            text = fittedPart(device->getPart(), option.rect.width(), picture.width());
            // A part number the rule leaves wider than the cell (a further address's "/2")
            // would run over the name: it gives way in the middle, whole as the tool tip.
            const int room = partRoom(option.rect, picture.width());
            if (painter->fontMetrics().horizontalAdvance(text) > room) {
                painter->drawText(QRect(box.left(), box.top(), room, box.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    NameElision::shorten(painter->fontMetrics(), device->getPart(), room));
                painter->restore();
                return;
            }
        }
        break;
    case Column::NameColumn:
        // One line, however long the name: wrapped it would run over the rows below. A name
        // wider than what the cell shows in the list (the list's right edge may cut the cell)
        // gives way in the middle, its end kept, so that the numbers that end names such as "GF
        // EAST CORRIDOR SMOKE 01" still tell the devices apart; it shows whole as the cell's tool
        // tip.
        if (device) {
            const int room = nameRight(option, box) - box.left() + 1;
            painter->drawText(QRect(box.left(), box.top(), qMax(0, room), box.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                NameElision::shorten(painter->fontMetrics(), device->getName(), room));
        }
        painter->restore();
        return;
    case Column::ZoneColumn:
        text = device ? QString::number(device->getZone() + 1) : QString();
        break;
    case Column::GroupsColumn:
        text = device ? QString::number(device->countGroups()) : QString();
        break;
    default:
        break;
    }
    painter->drawText(QRectF(box), text, QTextOption());
    painter->restore();
}

bool listAllDeviceDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.column() == Column::DeviceColumn) {
        const Device* device = deviceOfRow(index);
        const QString part = device ? device->getPart() : QString();
        const QString fitted = fittedPart(part, option.rect.width(), pictureWidth);
        if (!part.isEmpty()
            && QFontMetrics(view->font(), view).horizontalAdvance(fitted)
                > partRoom(option.rect, pictureWidth)) {
            QToolTip::showText(event->globalPos(), part, view->viewport(), option.rect);
            return true;
        }
    }
    const Device* device = index.column() == Column::NameColumn ? deviceOfRow(index) : nullptr;
    if (event->type() != QEvent::ToolTip || !device)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Where paint() puts the name: one line from the text's left edge, in a box that the cell
    // and the viewport cut.
    const QString name = device->getName();
    const QRect box = textBox(option.rect);
    QStyleOptionViewItem seen(option);
    seen.widget = view;
    const int room = nameRight(seen, box) - box.left() + 1;
    if (name.isEmpty() || QFontMetrics(view->font(), view).horizontalAdvance(name) <= room)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), name, view->viewport(), option.rect);
    return true;
}
