// A row of caption labels above a table, each held over its column: at the column's left edge,
// as wide as the column, moving as the columns are resized and as the table scrolls sideways.
// A column narrower than its caption is widened to it. The engineer widens or narrows a column by
// dragging the edge at its caption's right end, as a header's edge is dragged (the row stands in
// for the list's header). GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QTableView;
class QWidget;

class CaptionRow : public QObject
{
    Q_OBJECT
public:
    // captions[i] stands over column i of view. The labels, out of any layout, become children
    // of row, which the caller puts above the view; the row belongs to the caller and owns this.
    CaptionRow(QTableView* view, QWidget* row, const QList<QLabel*>& captions);

    // Puts every caption over its column; called on every change of the columns or scrolling.
    void place();

    // The handle the engineer drags to change column's width: at the column's right edge.
    QWidget* edgeOf(int column) const { return m_edges.value(column); }

    static constexpr int EdgeWidth = 7; // pixels of the handle, centred on the column's edge

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QTableView> m_view;
    QWidget* m_row;
    QList<QLabel*> m_captions;
    QList<QWidget*> m_edges; // one handle per caption, children of the row
    int m_dragged = -1; // the column whose edge is being dragged
    int m_dragStart = 0; // global x of the press
    int m_startWidth = 0; // the column's width at the press
};
