#include "views/listdevicesdelegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QTextOption>

namespace {
constexpr int pictureSide = 20; // the device picture drawn at most 20 x 20
constexpr int pictureLeft = 10; // from the row's left edge
constexpr int contentTop = 3; // picture and text below the row's top edge
constexpr int textGap = 20; // from the left edge, past the picture's width
constexpr int textWidth = 485;
constexpr int bandOverhang = 10; // the heading band reaches past the row's right edge
constexpr int boldWeight = 75;
constexpr int normalWeight = 50;
} // namespace

ListDevicesDelegate::ListDevicesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListDevicesDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool heading = index.data(Qt::UserRole).toString() == QLatin1String(HeadingTag);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QPixmap picture
        = icon.isNull() ? QPixmap() : icon.pixmap(QSize(pictureSide, pictureSide));
    const QSize pictureSize = picture.isNull()
        ? QSize(0, 0)
        : (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();

    const QRect& row = option.rect;
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(row, option.palette.brush(QPalette::Mid));
        if (option.state & QStyle::State_Active)
            painter->fillRect(row, option.palette.brush(QPalette::Highlight));
    }

    QFont font = QApplication::font();
    font.setWeight(heading ? boldWeight : normalWeight);
    if (heading) {
        // The band leaves the row's last pixel line unfilled.
        const QRect band(row.topLeft(), QPoint(row.right() + bandOverhang, row.bottom() - 1));
        painter->fillRect(band, option.palette.brush(QPalette::Button));
    }
    painter->setFont(font);
    if (!picture.isNull())
        painter->drawPixmap(
            QRect(QPoint(row.left() + pictureLeft, row.top() + contentTop), pictureSize), picture);

    // The text box is as tall as what is left of the row: the text sits at its top-left corner.
    const QRectF textBox(row.left() + pictureSize.width() + textGap, row.top() + contentTop,
        textWidth, qMax(0, row.height() - contentTop));
    painter->drawText(textBox, text, QTextOption());
    painter->restore();
}

QSize ListDevicesDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // 1.4 times the height, the fraction dropped.
    return QSize(base.width(), base.height() * 14 / 10);
}
