#include "views/imagedelegate.h"

#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "views/cellbackground.h"
#include "views/customtabledevicemodel.h"
#include "views/formfonts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
constexpr int cellSize = 50;
constexpr int margin = 5;
constexpr int labelTop = 15;
constexpr int labelHeight = 15;
constexpr int labelSide = 2; // pixels the label keeps from the cell's left and right edges
constexpr int WholePart = 7; // characters of the part numbers every cell shows whole
constexpr int LeastLabelPixels = 9; // the smallest label an engineer reads on a laptop
constexpr int pictureTop = 30;
constexpr int numberWidth = 30;
constexpr int numberHeight = 20;
constexpr int numberPointSize = 10;
constexpr int numberWeight = 81; // extra bold
constexpr int MaxFrameSizes = 64; // cell sizes kept; a grid has two or three

// The parts of a picture that are not wholly transparent, as few rectangles: each row's runs,
// a run joined to the one above it when both span the same columns. Laying only these leaves the
// transparent pixels' cells as they are, as drawing the picture whole would.
QVector<QRect> touchedParts(const QImage& image)
{
    QVector<QRect> parts;
    QVector<int> open; // parts that reach the row above
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QVector<int> reaching;
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && qAlpha(line[x]) == 0)
                ++x;
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) != 0)
                ++x;
            if (x == start)
                continue;
            const auto above = std::find_if(open.cbegin(), open.cend(), [&](int i) {
                return parts[i].left() == start && parts[i].width() == x - start;
            });
            if (above != open.cend()) {
                parts[*above].setBottom(y);
                reaching << *above;
            } else {
                reaching << parts.size();
                parts << QRect(start, y, x - start, 1);
            }
        }
        open = reaching;
    }
    return parts;
}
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

QRect ImageDelegate::labelBox(const QRect& cell)
{
    return QRect(cell.x() + labelSide, cell.y() + labelTop, cell.width() - 2 * labelSide,
        labelHeight);
}

QFont ImageDelegate::labelFont(const QFont& base, int room) const
{
    const ComponentCatalogue* catalogue = currentComponentCatalogue();
    if (catalogue != labelCatalogue || base != labelBase) {
        labelPixels.clear();
        labelCatalogue = catalogue;
        labelBase = base;
    }
    auto found = labelPixels.constFind(room);
    if (found == labelPixels.constEnd()) {
        QStringList parts;
        for (int row = 0; catalogue && row < catalogue->rowCount(); ++row) {
            const QString part = catalogue->text(row, CatalogueColumn::Part);
            if (part.size() <= WholePart)
                parts << part;
        }
        int pixels = FormFonts::WindowPixels;
        for (; pixels > LeastLabelPixels; --pixels) {
            QFont font(base);
            font.setPixelSize(pixels);
            const QFontMetrics metrics(font);
            if (std::all_of(parts.cbegin(), parts.cend(),
                    [&](const QString& part) { return metrics.horizontalAdvance(part) <= room; }))
                break;
        }
        found = labelPixels.insert(room, pixels);
    }
    QFont font(base);
    font.setPixelSize(*found);
    return font;
}

bool ImageDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const int loop = index.data(Qt::DisplayRole).toInt();
    const Device* device = deviceAt(
        unsigned(loop), unsigned(customTableDeviceModel::addressOf(index.row(), index.column())));
    const QString label = device && !device->isEmpty() ? labelOf(*device) : QString();
    const int room = labelBox(option.rect).width();
    const QFontMetrics metrics(labelFont(view->font(), room), view);
    // Shortened exactly as paint() shortens it: a label whose rounded width fits may still be
    // given way by the shortening, which measures to fractions of a pixel.
    if (label.isEmpty() || metrics.elidedText(label, Qt::ElideMiddle, room) == label) {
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
    const int address = customTableDeviceModel::addressOf(index.row(), index.column());
    const Device* device = deviceAt(unsigned(loop), unsigned(address));

    const int x = option.rect.x();
    const int y = option.rect.y();

    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    paintBackground(painter, option,
        hover.isValid() && hover.row() == index.row() && hover.column() == index.column());

    if (device && !device->isEmpty()) {
        // One line across the cell, in the largest font up to the window's at which every
        // short part number of the catalogue is whole (9 px at the least): "XO-160A" and
        // "XO-160H" read apart in the narrow cells of a laptop. A longer label gives way in the
        // middle, so that the ends that tell cells apart ("LOOP 1 ... 12") stay; the whole label
        // is the cell's tool tip.
        const QRect box = labelBox(option.rect);
        const QString label = labelOf(*device);
        painter->save();
        const QFont font = labelFont(painter->font(), box.width());
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft,
            QFontMetrics(font, painter->device())
                .elidedText(label, Qt::ElideMiddle, box.width()));
        painter->restore();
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

    paintFrame(painter, option.rect);
    painter->restore();
}

void ImageDelegate::paintFrame(QPainter* painter, const QRect& cell) const
{
    // The kept picture gives the outline's pixels (a few where outlines cross may differ by one
    // step in 255) only where the painter maps one to one onto whole pixels and lays colour over
    // as the outline would; anywhere else (a scaled grab, a printer) the outline is drawn as such.
    const QTransform& transform = painter->transform();
    const bool wholePixels = transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy()) && painter->device()
        && painter->device()->devicePixelRatioF() == 1.0
        && painter->testRenderHint(QPainter::Antialiasing) && painter->opacity() == 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && painter->brush().style() == Qt::NoBrush;
    if (!wholePixels) {
        painter->setPen(framePen);
        painter->drawRect(cell);
        return;
    }
    const QPair<int, int> key(cell.width(), cell.height());
    auto found = frames.find(key);
    if (found == frames.end()) {
        QImage image(cell.width() + 2 * FrameMargin, cell.height() + 2 * FrameMargin,
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter framePainter(&image);
            framePainter.setRenderHint(QPainter::Antialiasing, true);
            framePainter.setPen(framePen);
            framePainter.drawRect(QRect(QPoint(FrameMargin, FrameMargin), cell.size()));
        }
        if (frames.size() >= MaxFrameSizes)
            frames.clear();
        found = frames.insert(key, Frame { QPixmap::fromImage(image), touchedParts(image) });
    }
    const QPoint origin = cell.topLeft() - QPoint(FrameMargin, FrameMargin);
    for (const QRect& part : qAsConst(found->parts))
        painter->drawPixmap(part.translated(origin), found->picture, part);
}
