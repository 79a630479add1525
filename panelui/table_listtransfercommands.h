// The view of the transfer item list, with its Select/Deselect context menu. GUI thread.
#pragma once

#include <QTableView>

#include <memory>

class QAction;
class QMenu;

// A left press selects the pressed row alone (dragging extends it); a right press leaves the
// selection and offers "Select" and "Deselect", which set or clear the flags of the selected
// rows. A double click inverts the row's flag. Releases and double clicks report their row once
// per change of row through mouseReleased_updateUI.
class Table_ListTransferCommands : public QTableView
{
    Q_OBJECT

public:
    explicit Table_ListTransferCommands(QWidget* parent = nullptr);
    ~Table_ListTransferCommands() override;

    int releasedRow() const { return m_releasedRow; }
    QMenu* contextMenu() const { return m_menu.get(); }
    QAction* selectAction() const { return m_select; }
    QAction* deselectAction() const { return m_deselect; }

signals:
    void mouseReleased_updateUI(int viewID);

public slots:
    void selectRows();
    void deselectRows();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void update_releasedRow(QMouseEvent* event);
    void setSelectedFlags(bool selected);

    int m_releasedRow = -1; // row of the last reported release, -1 none
    std::unique_ptr<QMenu> m_menu; // a top-level pop-up, no parent
    QAction* m_select = nullptr;
    QAction* m_deselect = nullptr;
};
