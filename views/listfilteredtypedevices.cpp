/*
 * Paints one cell of a device row whose display text is "loop,address", both counted from zero,
 * naming the live device whose picture, part and description the columns show. Each cell splits
 * the text and looks the device up again on its own. A text with fewer than two fields, or a pair
 * outside the loop's range, paints nothing, not even the selection fill. Column 4 and beyond draw
 * a check box from the row's check state.
 */
#include "views/listfilteredtypedevices.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/cellbackground.h"

#include <QPainter>
#include <QTextOption>

namespace {
constexpr int PictureWidth = 25;
constexpr int PictureHeight = 20;
constexpr int PictureTop = 3;
constexpr int TextLeft = 5;
constexpr int TextTop = 8;
constexpr int PartGap = 10;
constexpr int CheckCentreY = 15;

// Text starts left pixels into the cell and wraps by word within the rest of the cell's width and
// height.
void drawText(QPainter* painter, const QRect& cell, int left, const QString& text)
{
    const QRectF box(cell.left() + left, cell.top() + TextTop,
        qMax(0, cell.width() - left), qMax(0, cell.height() - TextTop));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    painter->drawText(box, text, option);
}
} // namespace

ListFilteredTypeDevices::ListFilteredTypeDevices(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListFilteredTypeDevices::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QStringList parts = index.data(Qt::DisplayRole).toString().split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    const int loop = parts.at(0).toInt();
    const int address = parts.at(1).toInt();
    if (!Dimensions::isLoopAddress(loop, address))
        return;
    const Device* device = deviceAt(unsigned(loop), unsigned(address));
    QImage picture = device->getPixmap();
    // Scaled first to 25 wide, then to 20 high, each keeping the aspect, so the height always ends
    // at 20 while the width follows the shape: 50x40 gives 25x20, but 100x40 gives 25x10 and then
    // 50x20.
    if (!picture.isNull())
        picture = picture.scaledToWidth(PictureWidth, Qt::FastTransformation)
                      .scaledToHeight(PictureHeight, Qt::FastTransformation);

    const QRect& cell = option.rect;
    painter->save();
    CellBackground::fillSelected(painter, option);
    switch (index.column()) {
    case 0:
        drawText(painter, cell, TextLeft, QString::number(loop + 1));
        break;
    case 1:
        drawText(painter, cell, TextLeft, QString::number(address + 1));
        break;
    case 2:
        if (!picture.isNull())
            painter->drawImage(cell.left(), cell.top() + PictureTop, picture);
        // The part starts 10 pixels past the picture's drawn width, or 10 in when there is no
        // picture.
        drawText(painter, cell, picture.width() + PartGap, device->getPart());
        break;
    case 3:
        drawText(painter, cell, TextLeft, device->getDescription());
        break;
    default:
        CellBackground::drawCheckBox(
            painter, QPoint(cell.left(), cell.top() + CheckCentreY), checked);
        break;
    }
    painter->restore();
}
