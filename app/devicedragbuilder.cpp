/*
 * Builds a device drag as data. build walks the rows in order and skips the hidden ones, but still
 * counts them in the step index i. It draws each shown device's picture further right on a
 * transparent canvas, records its left edge and appends its loop,address,type triple. It then
 * draws the count in bold grey near the last picture. fromTable turns the table's selection into
 * flat row indexes and uses the table's own row hiding as the hidden test.
 */
#include "app/devicedragbuilder.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/devicepixmap.h"
#include "views/deviceselection.h"
#include "views/formfonts.h"

#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// The count's text baseline at y 50 lies above pictureTop, so the number is drawn above the stack.
constexpr int CountTop = 50;
constexpr int CountPoints = 50;
const QColor CountColour(100, 100, 100, 255);

} // namespace

DeviceDragContent DeviceDragBuilder::build(
    const QVector<int>& rows, const std::function<bool(int)>& hidden)
{
    DeviceDragContent content;
    // n is the number of shown rows, and it sets how small the first steps are.
    const int n
        = int(std::count_if(rows.cbegin(), rows.cend(), [&](int row) { return !hidden(row); }));

    content.canvas = QImage(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    content.canvas.fill(Qt::transparent);
    QPainter painter(&content.canvas);
    int x = 0;
    int i = 0;
    int lastWidth = 0;
    for (int row : rows) {
        if (hidden(row)) {
            ++i;
            continue;
        }
        const int loop = Dimensions::loopOf(row);
        const int address = Dimensions::addressOf(row);
        const Device* device = deviceAt(unsigned(loop), unsigned(address));
        if (!device)
            continue;
        // An address without a device has no picture: it still takes its step.
        const QPixmap picture = devicePixmap(makeDevicePixmap(*device), pictureHeight);
        // With three shown rows and none hidden, the exponents are -2, -1.6 and -1.2. This gives
        // steps of 40, 60 and 90 and left edges of 40, 100 and 190. When hidden rows come first, i
        // runs higher, and the clamp keeps later steps at 90.
        const double exponent = std::min(stepSpread * double(i - n - 2), lastExponent);
        x += int(stepLength * std::exp(exponent));
        painter.drawPixmap(x, pictureTop, picture);
        content.steps << x;
        lastWidth = picture.width();
        content.text += QStringLiteral("%1,%2,%3,").arg(loop).arg(address).arg(device->getType());
        ++content.count;
        ++i;
    }

    QFont font = FormFonts::sized(QFont(), CountPoints);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(CountColour);
    // The count sits 7/8 of the last picture's width right of its left edge: a 120-wide picture at
    // 190 puts it at 295. With no shown rows, 0 is drawn at x 0.
    painter.drawText(QPoint(x + (7 * lastWidth) / 8, CountTop), QString::number(content.count));
    return content;
}

DeviceDragContent DeviceDragBuilder::fromTable(const QTableView* table)
{
    // Hidden rows are read as well: the drag leaves them out but gives each its step.
    QVector<int> rows;
    // Places come from the table's selection under the AllDevices layout and are flattened with
    // flatIndex; build reads each one back with loopOf and addressOf.
    for (const DeviceSelection::Place& place : DeviceSelection::places(table->selectionModel(),
             { table, DeviceSelection::Layout::AllDevices }, 0, DeviceSelection::Rule()))
        rows << Dimensions::flatIndex(place.loop, place.address);
    return build(rows, [table](int row) { return table->isRowHidden(row); });
}
