// The painter of a loop grid cell: the address number, a label chosen by `iconLabelMode` and the
// device picture, over a background that marks selection and the cell under a catalogue drag.
// GUI thread only.
#pragma once

#include <QFont>
#include <QHash>
#include <QPair>
#include <QPen>
#include <QPixmap>
#include <QVector>
#include <QStyledItemDelegate>

class ComponentCatalogue;
class Device;

// One instance, made by the main window without a parent and set on the loop grid.
class ImageDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImageDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The cell's whole label as its tool tip, where the cell shows it shortened.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The cell background both loop painters share: Light, or Mid then Highlight (active window)
    // when selected; Highlight once more under a drag.
    static void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, bool hover);

private:
    static QString labelOf(const Device& device); // as `iconLabelMode` chooses
    // The box of a cell's label: the cell's width less two pixels each side, 15 high from 15
    // below the cell's top.
    static QRect labelBox(const QRect& cell);
    // base at the largest pixel size, from the window's text down to 9 px, at which every part
    // number of up to 7 characters of the current catalogue fits room pixels.
    QFont labelFont(const QFont& base, int room) const;
    // The cell's frame: drawn once per cell size into a picture of its own, whose touched parts
    // are then laid on each cell; the antialiased outline was a large part of every repaint.
    void paintFrame(QPainter* painter, const QRect& cell) const;

    struct Frame {
        QPixmap picture; // the outline drawn at (Margin, Margin) on a transparent picture
        QVector<QRect> parts; // the parts of the picture the outline touches
    };
    static constexpr int FrameMargin = 2;
    QPen numberPen;
    QPen framePen;
    mutable QHash<QPair<int, int>, Frame> frames; // by cell width and height
    mutable QHash<int, int> labelPixels; // label font pixel size by label box width
    mutable const ComponentCatalogue* labelCatalogue = nullptr; // that labelPixels was made for
    mutable QFont labelBase; // the font that labelPixels was made from
};
