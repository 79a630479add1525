#include "views/imagedelegate.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "views/cellbackground.h"
#include "views/formfonts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int cellSize = 50;
constexpr int margin = 5;
constexpr int labelTop = 15;
constexpr int labelHeight = 15;
constexpr int labelRight = 2; // pixels the label keeps from the cell's right edge
constexpr int pictureTop = 30;
constexpr int numberWidth = 30;
constexpr int numberHeight = 20;
constexpr int numberPointSize = 10;
constexpr int numberWeight = 81; // extra bold
} // namespace

ImageDelegate::ImageDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , numberPen(QColor(0, 0, 0, 100))
    , framePen(QColor(200, 200, 200, 100))
{
}

QSize ImageDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(cellSize, cellSize);
}

void ImageDelegate::paintBackground(
    QPainter* painter, const QStyleOptionViewItem& option, bool hover)
{
    if (!CellBackground::fillSelected(painter, option))
        painter->fillRect(option.rect, option.palette.brush(QPalette::Light));
    if (hover)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
}

QString ImageDelegate::labelOf(const Device& device)
{
    if (iconLabelMode == 1)
        return device.getName();
    if (iconLabelMode == 2) {
        const Zones* zone = zoneAt(unsigned(device.getZone()));
        return zone ? zone->getName() : QString();
    }
    return device.getPart();
}

bool ImageDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const int loop = index.data(Qt::DisplayRole).toInt();
    const Device* device = deviceAt(unsigned(loop), unsigned(index.row() * 10 + index.column()));
    const QString label = device && !device->isEmpty() ? labelOf(*device) : QString();
    const int room = option.rect.width() - margin - labelRight;
    if (label.isEmpty() || option.fontMetrics.elidedText(label, Qt::ElideMiddle, room) == label) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), label, view->viewport(), option.rect);
    return true;
}

void ImageDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int loop = index.data(Qt::DisplayRole).toInt();
    const QPixmap picture = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    const QModelIndex hover = index.data(Qt::UserRole).value<QModelIndex>();
    const int address = index.row() * 10 + index.column();
    const Device* device = deviceAt(unsigned(loop), unsigned(address));

    const int x = option.rect.x();
    const int y = option.rect.y();
    const int w = option.rect.width();

    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    paintBackground(painter, option,
        hover.isValid() && hover.row() == index.row() && hover.column() == index.column());

    if (device && !device->isEmpty()) {
        // One line: the middle gives way, so that the ends that tell cells apart ("LOOP 1 ...
        // 12") stay; the whole label is the cell's tool tip.
        const QRect box(x + margin, y + labelTop, w - margin - labelRight, labelHeight);
        const QString label = labelOf(*device);
        painter->drawText(box, Qt::AlignLeft,
            option.fontMetrics.elidedText(label, Qt::ElideMiddle, box.width()));
        painter->drawPixmap(x + margin, y + pictureTop, picture);
    }

    QFont numberFont = painter->font();
    numberFont.setPixelSize(FormFonts::pixelsOf(numberPointSize));
    numberFont.setWeight(numberWeight);
    numberFont.setStyleStrategy(QFont::PreferAntialias);
    painter->setFont(numberFont);
    painter->setPen(numberPen);
    painter->drawText(QRect(x + margin, y, numberWidth, numberHeight),
        Qt::AlignLeft | Qt::TextWordWrap, QString::number(address + 1));

    painter->setPen(framePen);
    painter->drawRect(option.rect);
    painter->restore();
}
