/*
 * Draws each row of the undo history. layoutFor splits an entry's text into action, four device
 * codes and device text. It takes the codes from the row's command when commandAt finds one, and
 * from the text otherwise. paint then draws the action, the device picture and the rest beside it,
 * or the whole text plain. devicePicture looks the codes up in the current component catalogue and
 * keeps the scaled picture in QPixmapCache. Nothing else is kept between paints.
 */
#include "commands/delegate_undoview.h"

#include "commands/command.h"
#include "core/componentcatalogue.h"
#include "model/device.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QUndoStack>
#include <QUndoView>

#include <optional>

namespace {

struct Codes {
    int type = 0;
    int sub = 0;
    int var = 0;
    int ser = 0;
};

// Writes the codes as they stand in an entry's text, with a comma before each and one after the
// last: codes 128, 0, 0, 2 give ",128,0,0,2,".
QString codesText(const Codes& c)
{
    return QLatin1Char(',') + QString::number(c.type) + QLatin1Char(',') + QString::number(c.sub)
        + QLatin1Char(',') + QString::number(c.var) + QLatin1Char(',') + QString::number(c.ser)
        + QLatin1Char(',');
}

Codes codesOf(const Device& device)
{
    return { device.getType(), device.getSub(), device.getVar(), device.getSer() };
}

// The codes a device command's text was made from: it names its first device either as it was
// before the edit (a delete) or as the edit left it. The text must hold exactly those codes and
// that part text right after the action.
std::optional<Codes> codesFromCommand(const QString& text, const command& entry)
{
    // A command without devices names no device, so its text is drawn plain.
    if (entry.deviceCount() < 1)
        return std::nullopt;
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // The codes start at the first comma, and the comparison includes that comma because codesText
    // begins with one.
    const QStringRef afterAction = text.midRef(comma);
    // The after-edit copy is tried first, then the before-edit one, and a null copy is skipped.
    // The first copy whose codes and part text follow the action exactly gives the codes.
    for (const Device* device : { entry.snapshotDevice(0), entry.oldDevice(0) }) {
        if (!device)
            continue;
        const Codes codes = codesOf(*device);
        // "Delete : ,128,0,0,2,OPTICAL at Address 4" matches a device with codes 128, 0, 0, 2 and
        // part "OPTICAL".
        if (afterAction.startsWith(codesText(codes) + device->getPart()))
            return codes;
    }
    return std::nullopt;
}

// The codes read from the text alone: six parts at least, the second to fifth all numbers.
std::optional<Codes> codesFromText(const QString& text)
{
    // Empty parts are kept, so a missing code makes toInt fail instead of shifting the other codes
    // along.
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(','), Qt::KeepEmptyParts);
    // The text needs the action, four codes and at least one part of device text; "a,1,2,3,4,"
    // already has six parts.
    if (parts.size() < 6)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Part 0 is the action, so parts 1 to 4 are the codes.
        values[i] = parts[i + 1].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return Codes { values[0], values[1], values[2], values[3] };
}

} // namespace

delegate_UndoView::delegate_UndoView(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// Row 0 of a QUndoView is its empty label, so row r shows stack command r - 1. A row past the
// stack's count, or a view that is not a QUndoView, gives null.
const QUndoCommand* delegate_UndoView::commandAt(const QModelIndex& index, const QWidget* view)
{
    const auto* undoView = qobject_cast<const QUndoView*>(view);
    if (!undoView || !index.isValid() || index.row() < 1)
        return nullptr;
    const QUndoStack* stack = undoView->stack();
    if (!stack || index.row() > stack->count())
        return nullptr;
    return stack->command(index.row() - 1);
}

UndoEntryLayout delegate_UndoView::layoutFor(const QString& text, const QUndoCommand* entry)
{
    UndoEntryLayout layout;
    layout.text = text;
    std::optional<Codes> codes;
    // A command of this program is matched against its own devices. Any other QUndoCommand, or
    // none, is read from its text alone.
    if (const auto* deviceCommand = dynamic_cast<const command*>(entry))
        codes = codesFromCommand(text, *deviceCommand);
    else
        codes = codesFromText(text);
    if (!codes)
        return layout;

    // Both ways of finding the codes guarantee at least five commas here, so the loop below always
    // finds four more.
    const int comma = text.indexOf(QLatin1Char(','));
    // The device text follows the comma after the fourth code, however the codes were written.
    int codesEnd = comma;
    // Starting from the first comma, the fourth comma found ends the last code. In "Delete :
    // ,128,0,0,2,OPTICAL at Address 4" the action is "Delete : " and the device text is "OPTICAL
    // at Address 4".
    for (int i = 0; i < 4; ++i)
        codesEnd = text.indexOf(QLatin1Char(','), codesEnd + 1);
    layout.withDevice = true;
    layout.action = text.left(comma);
    layout.deviceText = text.mid(codesEnd + 1);
    layout.type = codes->type;
    layout.sub = codes->sub;
    layout.var = codes->var;
    layout.ser = codes->ser;
    return layout;
}

QPixmap delegate_UndoView::devicePicture(int type, int sub, int var, int ser)
{
    // A negative row is taken as no such device in the catalogue.
    const int row = findCatalogueRecord(0, 0, type, sub, var, ser);
    if (row < 0)
        return QPixmap();
    const QByteArray bytes = currentComponentCatalogue()->bytes(row, CatalogueColumn::Picture);
    if (bytes.isEmpty())
        return QPixmap();

    // Keyed by the picture's bytes, so a change of catalogue never shows a stale picture.
    const QString key = QStringLiteral("undoview:%1:%2").arg(qHash(bytes)).arg(bytes.size());
    // The size is part of the key beside the hash, so two pictures share an entry only when both
    // agree.
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImage image;
    // A picture that does not decode is not cached, so it is tried again on each paint.
    if (!image.loadFromData(bytes))
        return QPixmap();
    // scaledToWidth keeps the aspect ratio, so only the width is fixed at PictureWidth.
    picture = QPixmap::fromImage(image.scaledToWidth(PictureWidth, Qt::SmoothTransformation));
    QPixmapCache::insert(key, picture);
    return picture;
}

void delegate_UndoView::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The layout is rebuilt on every paint. The "Reset" row has no command, so it is read from its
    // text.
    const UndoEntryLayout layout
        = layoutFor(index.data(Qt::DisplayRole).toString(), commandAt(index, option.widget));
    const int x = option.rect.left();
    const int y = option.rect.top();

    // Saving and restoring keeps this row's pen from reaching the next item painted.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const bool active = option.state & QStyle::State_Active;
    // A selected row gets the Mid brush, and Highlight is painted over it while the view is
    // active. The highlighted text colour is used only in that case.
    if (selected) {
        painter->fillRect(option.rect, option.palette.brush(QPalette::Mid));
        if (active)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    }
    painter->setPen(
        option.palette.color(selected && active ? QPalette::HighlightedText : QPalette::Text));

    if (!layout.withDevice) {
        painter->drawText(QRect(x, y + TextTop, PlainTextWidth, LineHeight), 0, layout.text);
    } else {
        // The action gets PixelsPerActionChar pixels per character: "Delete : " has 9 characters
        // and gets 45 pixels.
        const int actionWidth = PixelsPerActionChar * layout.action.size();
        const QPixmap picture = devicePicture(layout.type, layout.sub, layout.var, layout.ser);
        painter->drawText(QRect(x, y + TextTop, actionWidth, LineHeight), 0, layout.action);
        if (!picture.isNull())
            painter->drawPixmap(x + actionWidth, y + TextTop, picture);
        // A null picture has width 0, so the device text then starts 5 pixels after the action.
        painter->drawText(
            QRect(x + actionWidth + picture.width() + 5, y + TextTop, DeviceTextWidth, LineHeight),
            0, layout.deviceText);
    }
    painter->restore();
}

QSize delegate_UndoView::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A base height of 20 gives 30, and 17 gives 25 (25.5 truncated).
    size.setHeight(int(size.height() * 1.5));
    return size;
}
