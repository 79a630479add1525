// The grid of the device groups pop-up: 8 x 8 cells of 37 x 40 pixels without headers or grid
// lines. Its context menu ticks or unticks every selected cell, as one proposal; the undo and redo
// keys go on to the main window, Return and Enter hand the focus back to it, other keys do nothing.
// GUI thread only.
#pragma once

#include <QKeyEvent>
#include <QTableView>

class QAction;
class QBitArray;
class QMenu;

class customTableGroupsView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 40;

    customTableGroupsView(QWidget* parent, QWidget* mainWindow);

    // Fixes the view at the size of its eight rows and columns and returns that size.
    QSize fitToContents();
    // Selects every checked cell, and nothing else.
    void selectCheckedCells();
    // Selects the cell of the lowest group whose bit differs between the sets, cell "1" if none.
    void selectChangedGroup(const QBitArray& a, const QBitArray& b);

    QMenu* contextMenu() const { return menu; }

signals:
    void undoRedoKeys(QKeyEvent* key);

public slots:
    void enableCell();
    void disableCell();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setSelectedCells(bool on);

    QMenu* menu; // owned through the view
    QAction* enable;
    QAction* disable;
    QWidget* mainWindow; // not owned
};
