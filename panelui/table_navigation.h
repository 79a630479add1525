// The one-row view of the navigation bar. It reports the tab the engineer releases the mouse on
// or moves to with Left and Right, also when that tab was already selected, so the main window
// shows the tab's page again. GUI thread only.
#pragma once

#include <QTableView>

class Table_navigation : public QTableView
{
    Q_OBJECT
public:
    explicit Table_navigation(QWidget* parent = nullptr);

    // The column of the selected tab; -1 when none is selected or its column is hidden.
    int get_index() const;

public slots:
    // Below 0: clears the selection and reports nothing. Otherwise selects tab id (nothing for a
    // column the model does not have) without moving the current cell, and reports id.
    void set_index(int id);

signals:
    void mouseReleased_updateUI(int profile); // the tab's column

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select_atPosition(const QPoint& position);
};
