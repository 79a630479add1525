// The table of the group choice dialog. Its context menu ticks or unticks the input or the
// output column of every selected row. GUI thread only.
#pragma once

#include <QTableView>

class QAction;
class QMenu;

class customTableGroupsDialog : public QTableView
{
    Q_OBJECT

public:
    explicit customTableGroupsDialog(QWidget* parent = nullptr);

    QMenu* contextMenu() const { return menu; }

public slots:
    void setInput();
    void delInput();
    void setOutput();
    void delOutput();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setColumnOfSelectedRows(int column, bool on);

    QMenu* menu; // owned through the view
    QAction* enableInput;
    QAction* disableInput;
    QAction* enableOutput;
    QAction* disableOutput;
};
