// A row of caption labels above a table, each held over its column: at the column's left edge,
// as wide as the column, moving as the columns are resized and as the table scrolls sideways.
// A column narrower than its caption is widened to it. GUI thread only.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QTableView> m_view;
    QWidget* m_row;
    QList<QLabel*> m_captions;
};
