#include "views/listallzonesdelegate.h"

#include "model/dimensions.h"
#include "views/cellbackground.h"

#include <QPainter>
#include <QVariantHash>

namespace {

const QColor EmptyWarning(76, 76, 76);
const QColor PopulatedWarning(255, 91, 91);
constexpr int TextLeft = 20;
constexpr int TextTop = 3;
constexpr int TextWidth = 505; // grows with the cell's left edge
constexpr int TextHeight = 405; // grows with the cell's left edge
constexpr double HeightFactor = 1.4;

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
    const QString name = value.value(QStringLiteral("name")).toString();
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
    const QString texts[] = { zone, name, population };
    if (index.column() >= 0 && index.column() < int(std::size(texts)))
        painter->drawText(box, texts[index.column()], QTextOption());
    painter->restore();
}
