// The item delegate of the undo history list: draws each entry's text, with the device's
// picture between the action and the address when the entry names one device. GUI thread only
// (it paints and makes pixmaps).
#pragma once

#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

class QUndoCommand;

// How one history entry is drawn: either the action (the text before the first comma), the
// picture of the device and the device text (part text and address, commas kept), or the whole
// text plain.
struct UndoEntryLayout {
    bool withDevice = false;
    QString text; // the entry's whole display text
    QString action; // text before the first comma
    QString deviceText; // everything after the four device codes
    int type = 0; // device codes the picture is looked up with
    int sub = 0;
    int var = 0;
    int ser = 0;
};

// A device entry carries the four codes type, sub, variant and serial after its action, then
// the part text and address: "Delete : ,128,0,0,2,OPTICAL at Address 4". The codes are taken
// from the command itself (its first device, before or after the edit, whichever the text was
// made from), so a part text holding commas or numbers cannot be mistaken for codes. Entries
// that are not device commands are read from their text, and only when all four codes are
// numbers. Everything else (several devices, property changes, the "Reset" label) is plain text.
class delegate_UndoView : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int PictureWidth = 21; // device pictures are scaled to this width, pixels
    static constexpr int PixelsPerActionChar = 5; // room kept for the action, per character
    static constexpr int TextTop = 3; // offset of text and picture below the item's top
    static constexpr int LineHeight = 15;
    static constexpr int PlainTextWidth = 200;
    static constexpr int DeviceTextWidth = 500;

    explicit delegate_UndoView(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    // The base size with its height one and a half times, truncated.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The command behind a row of an undo view (row 0 is the empty label: none).
    static const QUndoCommand* commandAt(const QModelIndex& index, const QWidget* view);
    static UndoEntryLayout layoutFor(const QString& text, const QUndoCommand* entry);
    // The picture of the device with these codes in the current catalogue, PictureWidth wide;
    // a null pixmap when the catalogue has no such device or its picture does not decode.
    static QPixmap devicePicture(int type, int sub, int var, int ser);
};
