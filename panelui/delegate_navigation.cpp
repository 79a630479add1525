/*
 * Draws the navigation bar's tabs in layers: the window colour over the whole cell, then the red
 * warning tab and the selection highlight as a rounded shape, then the column's icon and the
 * caption centred under it. Both navigation delegates call paintNavigationTab and differ only in
 * the flag they pass.
 */
#include "panelui/delegate_navigation.h"

#include "panelui/model_nagivation.h"
#include "views/formfonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextOption>

namespace {

constexpr int iconHeight = 40; // pixels
constexpr int iconLeft = 13; // offset of the icon in the cell, pixels
constexpr int iconTop = 8;
constexpr qreal cornerRadius = 2; // pixels
constexpr int captionPointSize = 10; // before the 85 % reduction
constexpr int captionWeight = 40;
constexpr int captionBoxWidth = 65; // one tab
constexpr int captionBoxHeight = 20;
constexpr int captionRise = 19; // from the bottom of the cell
const QColor zonesWarningColour(255, 91, 91);

// An empty pixmap when the column has no icon resource or it does not load; otherwise the icon
// scaled to 40 pixels high, keeping its aspect ratio.
QPixmap tabIcon(int column)
{
    const QString resource = Model_nagivation::iconResource(column);
    if (resource.isEmpty())
        return {};
    const QPixmap icon(resource);
    if (icon.isNull())
        return icon;
    return icon.scaledToHeight(iconHeight, Qt::SmoothTransformation);
}

QFont captionFont()
{
    // 10 × 0.85 is 8.5, truncated to 8 points.
    QFont font = FormFonts::sized(QFont(), int(captionPointSize * 0.85));
    font.setWeight(captionWeight);
    font.setItalic(false);
    return font;
}

} // namespace

void paintNavigationTab(QPainter* painter, const QStyleOptionViewItem& option,
    const QModelIndex& index, bool zonesWarning)
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QPixmap icon = tabIcon(index.column());
    // The antialias hint and the outline pen are set before save(), so they stay on the painter
    // after restore().
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QRect cell = option.rect;
    QPainterPath tab;
    // The tab is inset one pixel at the left and right and ends two pixels above the cell's
    // bottom.
    tab.addRoundedRect(QRectF(cell.left() + 1, cell.top(), cell.width() - 2, cell.height() - 2),
        cornerRadius, cornerRadius, Qt::AbsoluteSize);

    const QPen outline(option.palette.brush(QPalette::Current, QPalette::Highlight), 1,
        Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(outline);
    painter->save();
    painter->fillRect(cell, option.palette.brush(QPalette::Current, QPalette::Window));

    if (zonesWarning && index.column() == Model_nagivation::zonesTab) {
        painter->fillPath(tab, zonesWarningColour);
        painter->setPen(QPen(zonesWarningColour, 1));
        painter->drawPath(tab);
        // The outline pen is put back so a selected Zones tab is still outlined in the highlight
        // colour.
        painter->setPen(outline);
    }
    if (option.state & QStyle::State_Selected) {
        painter->fillPath(tab, option.palette.brush(QPalette::Current, QPalette::Highlight));
        painter->drawPath(tab);
    }
    painter->drawPixmap(cell.left() + iconLeft, cell.top() + iconTop, icon);

    const QFont font = captionFont();
    painter->setFont(font);
    painter->setPen(Qt::black);
    const int captionWidth = QFontMetrics(font).horizontalAdvance(caption);
    // The caption's top is measured from the cell's height, which in the bar's one row is the
    // same as from its top.
    const QRectF captionBox(cell.left() + 2 + (cell.width() - captionWidth) / 2,
        cell.bottom() - cell.top() - captionRise, captionBoxWidth, captionBoxHeight);
    painter->drawText(captionBox, caption, QTextOption());
    painter->restore();
}

Delegate_navigation::Delegate_navigation(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void Delegate_navigation::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintNavigationTab(painter, option, index, false);
}
