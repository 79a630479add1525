/*
 * Paints a group pop-up cell by hand: the shared selection background, a style check box at a
 * fixed offset from the cell's corner, and the display text beside it, nearly opaque black when
 * checked and a faint dark grey otherwise.
 */
#include "views/customdelegatedevicegroup.h"

#include "views/cellbackground.h"

#include <QPainter>
#include <QTextOption>

namespace {
constexpr int CheckLeft = 5;
constexpr int CheckCentreY = 20;
constexpr int TextLeft = 23;
constexpr int TextTop = 13;
constexpr int CheckedAlpha = 249;
constexpr int UncheckedShade = 8;
constexpr int UncheckedAlpha = 127;
} // namespace

customDelegateDeviceGroup::customDelegateDeviceGroup(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void customDelegateDeviceGroup::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Any check state other than Checked, partial included, is drawn unchecked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect& cell = option.rect;
    // save and restore keep this cell's pen from reaching cells painted after it.
    painter->save();
    CellBackground::fillSelected(painter, option);
    CellBackground::drawCheckBox(
        painter, QPoint(cell.left() + CheckLeft, cell.top() + CheckCentreY), checked);

    painter->setPen(checked ? QColor(0, 0, 0, CheckedAlpha)
                            : QColor(UncheckedShade, UncheckedShade, UncheckedShade,
                                UncheckedAlpha));
    // The number may run past the cell's right edge, up to the next cell's check box.
    const QRectF textBox(cell.left() + TextLeft, cell.top() + TextTop, cell.width(),
        qMax(0, cell.height() - TextTop));
    // NoWrap keeps the number on one line even though the box starts 23 pixels in yet keeps the
    // cell's full width.
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    painter->drawText(textBox, text, oneLine);
    painter->restore();
}
