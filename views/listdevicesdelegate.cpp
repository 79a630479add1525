#include "views/listdevicesdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QTextOption>
#include <QToolTip>

namespace {
constexpr int pictureSide = 20; // the device picture drawn at most 20 x 20
constexpr int pictureLeft = 10; // from the row's left edge
constexpr int contentTop = 3; // picture and text below the row's top edge
constexpr int textGap = 20; // from the left edge, past the picture's width
constexpr int textWidth = 485;
constexpr int bandOverhang = 10; // the heading band reaches past the row's right edge
constexpr int boldWeight = 75;
constexpr int normalWeight = 50;
// The device picture of the row at most pictureSide square, and the size it is drawn at.
QPixmap pictureOf(const QModelIndex& index, QSize& drawn)
{
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QPixmap picture
        = icon.isNull() ? QPixmap() : icon.pixmap(QSize(pictureSide, pictureSide));
    drawn = picture.isNull() ? QSize(0, 0)
                             : (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    return picture;
}

// The size pictureOf() draws the row's picture at, asked of the icon without making the pixmap:
// measuring the palette's rows decodes none of its pictures.
QSize pictureSizeOf(const QModelIndex& index)
{
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QSize drawn = icon.isNull() ? QSize() : icon.actualSize(QSize(pictureSide, pictureSide));
    return drawn.isEmpty() ? QSize(0, 0) : drawn;
}

// The font paint() gives the row's text: the window's, bold for a heading.
QFont fontOf(const QModelIndex& index)
{
    QFont font = QApplication::font();
    const bool heading
        = index.data(Qt::UserRole).toString() == QLatin1String(ListDevicesDelegate::HeadingTag);
    font.setWeight(heading ? boldWeight : normalWeight);
    return font;
}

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
    QSize pictureSize;
    const QPixmap picture = pictureOf(index, pictureSize);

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

bool ListDevicesDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Where paint() puts the text, against what the viewport shows.
    const QString text = index.data(Qt::DisplayRole).toString();
    const int left = option.rect.left() + pictureSizeOf(index).width() + textGap;
    const int right = left + QFontMetrics(fontOf(index), view).horizontalAdvance(text);
    const QRect shown = view->viewport()->rect();
    if (text.isEmpty() || (left >= shown.left() && right <= shown.right() + 1))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

QSize ListDevicesDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // As wide as the picture, the gap and the text that paint() draws (at the view's dots per
    // inch), so that a column sized to its contents shows the whole name; 1.4 times the height,
    // the fraction dropped.
    QFont font = QApplication::font();
    font.setWeight(index.data(Qt::UserRole).toString() == QLatin1String(HeadingTag) ? boldWeight
                                                                                    : normalWeight);
    const int painted = pictureSizeOf(index).width() + textGap
        + QFontMetrics(font, option.widget)
              .horizontalAdvance(index.data(Qt::DisplayRole).toString())
        + 1;
    return QSize(qMax(base.width(), painted), base.height() * 14 / 10);
}
