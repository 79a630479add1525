/*
 * Keeps caption labels lined up over a table's columns and lets the engineer resize a column by
 * dragging a thin handle widget at its caption's right end. The constructor moves the labels into
 * the row, makes one handle per caption, and connects header signals, scrolling and view and row
 * events to place(). place() sets each label's and handle's geometry from the header sections.
 * eventFilter turns press, move and release on a handle into header resizes, and those resizes
 * bring place() back through sectionResized.
 */
#include "views/captionrow.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

CaptionRow::CaptionRow(QTableView* view, QWidget* row, const QList<QLabel*>& captions)
    : QObject(row)
    , m_view(view)
    , m_row(row)
    , m_captions(captions)
{
    for (QLabel* caption : captions) {
        caption->setParent(row);
        // As wide as its column, whatever width the form gave it.
        caption->setMinimumSize(0, 0);
        caption->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        caption->show();
        // Raised in place() on each pass so the handle stays above the labels it overlaps.
        auto* edge = new QWidget(row);
        edge->setCursor(Qt::SplitHCursor);
        edge->installEventFilter(this);
        m_edges << edge;
    }
    QHeaderView* header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &CaptionRow::place);
    connect(header, &QHeaderView::sectionMoved, this, &CaptionRow::place);
    connect(header, &QHeaderView::geometriesChanged, this, &CaptionRow::place);
    connect(header, &QHeaderView::sectionCountChanged, this, &CaptionRow::place);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CaptionRow::place);
    // The view's frame and header may move the columns inside the row; so may the row itself.
    view->installEventFilter(this);
    row->installEventFilter(this);
    place();
}

bool CaptionRow::eventFilter(QObject* watched, QEvent* event)
{
    // indexOf gives the column of a handle, or -1 for the view, the row or any other object, which
    // go on to the placement check below.
    const int edge = m_edges.indexOf(qobject_cast<QWidget*>(watched));
    if (edge >= 0 && m_view) {
        QHeaderView* header = m_view->horizontalHeader();
        const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse()->button() != Qt::LeftButton)
                break;
            m_dragged = edge;
            // Global x is used because the handle moves as its column resizes, so its local
            // coordinates would shift during the drag.
            m_dragStart = mouse()->globalPos().x();
            m_startWidth = header->sectionSize(edge);
            return true;
        case QEvent::MouseMove:
            // Only the handle that took the press follows the mouse. Example: pressed at x 500 on
            // a 90-pixel column and dragged to 470 asks for 60; a caption needing 75 keeps it at
            // 75.
            if (m_dragged != edge)
                break;
            // No narrower than the caption: place() would widen it again.
            header->resizeSection(edge,
                qMax(m_captions.at(edge)->sizeHint().width(),
                    m_startWidth + mouse()->globalPos().x() - m_dragStart));
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragged != edge)
                break;
            m_dragged = -1;
            return true;
        default:
            break;
        }
    }
    // Moves, resizes, shows and layout requests of the view or row can shift the columns without
    // any header signal; the event is still passed on.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move
        || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        place();
    return QObject::eventFilter(watched, event);
}

void CaptionRow::place()
{
    if (!m_view)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    QWidget* viewport = m_view->viewport();
    // The columns' left edge in the row: the viewport's, the row and the view sharing a parent
    // or not.
    const int origin
        = viewport->mapToGlobal(QPoint(0, 0)).x() - m_row->mapToGlobal(QPoint(0, 0)).x();
    // Example: viewport at global x 120 and row at 100 give origin 20, added to each section's
    // viewport position.
    for (int column = 0; column < m_captions.size(); ++column) {
        QLabel* caption = m_captions.at(column);
        const bool shown = column < header->count() && !header->isSectionHidden(column);
        caption->setVisible(shown);
        QWidget* edge = m_edges.at(column);
        edge->setVisible(shown);
        if (!shown)
            continue;
        const int needed = caption->sizeHint().width();
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed); // places the captions again
        caption->setGeometry(origin + header->sectionViewportPosition(column), 0,
            header->sectionSize(column), m_row->height());
        // The handle straddles the column's edge: a caption ending at x 99 gives a 7-pixel handle
        // spanning 97 to 103.
        edge->setGeometry(caption->geometry().right() + 1 - EdgeWidth / 2, 0, EdgeWidth,
            m_row->height());
        edge->raise();
    }
}
