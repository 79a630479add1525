#include "views/listallzonesdelegate.h"

#include "model/dimensions.h"
#include "views/cellbackground.h"
#include "views/nameelision.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantHash>

namespace {

const QColor EmptyWarning(76, 76, 76);
const QColor PopulatedWarning(255, 91, 91);
constexpr int TextLeft = 20;
constexpr int TextTop = 3;
constexpr int TextWidth = 505; // grows with the cell's left edge
constexpr int TextHeight = 405; // grows with the cell's left edge
constexpr double HeightFactor = 1.4;
constexpr int TextRight = 0; // pixels a text keeps from the cell's right edge: the next text starts
                              // TextLeft into its cell

// The texts of a zone row: number, name, device count; empty past the last column.
QString zoneText(const QModelIndex& index)
{
    const QVariantHash value = index.data().toHash();
    switch (index.column()) {
    case 0:
        return value.value(QStringLiteral("zone")).toString();
    case 1:
        return value.value(QStringLiteral("name")).toString();
    case 2:
        return value.value(QStringLiteral("population")).toString();
    default:
        return {};
    }
}

// The width a cell's text may take on its one line: from its left edge to just inside the cell.
int textRoom(const QRect& cell) { return qMax(0, cell.width() - TextLeft - TextRight); }

} // namespace

ListAllZonesDelegate::ListAllZonesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListAllZonesDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintZoneCell(painter, option, index, false);
}

QSize ListAllZonesDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return zoneSizeHint(QStyledItemDelegate::sizeHint(option, index));
}

QSize ListAllZonesDelegate::zoneSizeHint(const QSize& base)
{
    return QSize(base.width(), int(base.height() * HeightFactor));
}

void ListAllZonesDelegate::paintZoneCell(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, bool warnings)
{
    const QVariantHash value = index.data().toHash();
    const QString zone = value.value(QStringLiteral("zone")).toString();
    const QString population = value.value(QStringLiteral("population")).toString();

    painter->save();
    if (warnings && Dimensions::isExtraZone(zone.toInt() - 1)) {
        if (population.toInt() <= 0)
            painter->fillRect(option.rect, QBrush(EmptyWarning, Qt::BDiagPattern));
        else
            painter->fillRect(option.rect, PopulatedWarning);
    }
    if (!CellBackground::fillSelected(painter, option) && !warnings)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));

    const int x = option.rect.x();
    const QRectF box(x + TextLeft, option.rect.y() + TextTop, x + TextWidth, x + TextHeight);
    // One line; a text longer than the cell gives way in the middle, so that the numbers at the
    // end of names such as "DEVICE ZONE 012" still tell the zones apart, and shows whole as the
    // cell's tool tip.
    const QString text
        = NameElision::shorten(painter->fontMetrics(), zoneText(index), textRoom(option.rect));
    QTextOption line;
    line.setWrapMode(QTextOption::NoWrap);
    painter->drawText(box, text, line);
    painter->restore();
}

bool ListAllZonesDelegate::zoneToolTip(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const QString text = zoneText(index);
    if (text.isEmpty()
        || QFontMetrics(view->font(), view).horizontalAdvance(text) <= textRoom(option.rect)) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

bool ListAllZonesDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return zoneToolTip(event, view, option, index)
        || QStyledItemDelegate::helpEvent(event, view, option, index);
}
