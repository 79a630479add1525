// The device groups pop-up: the 64 input groups (mode 0), the 64 output groups (mode 1) or both
// (any other mode) of one device as 8 x 8 grids of check boxes, in a frameless pop-up that grows
// out of the place it was opened at. A tick leaves the device alone: the pop-up proposes the
// change (the groups clicked and their new state) to the main window, which applies it as an
// undoable edit. The undo commands show it again through UndoGroupPopupTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QBitArray>
#include <QDialog>

#include <QKeyEvent>
class QLabel;
class QPropertyAnimation;
class QVBoxLayout;
class customDelegateDeviceGroup;
class customTableGroupsModel;
class customTableGroupsView;

class DiaglogDeviceGroups : public QDialog, public UndoGroupPopupTarget
{
    Q_OBJECT

public:
    enum Mode { InputGrid = 0, OutputGrid = 1, BothGrids = 2 };
    static constexpr int animationMs = 140;

    // The parent and flags are not used: the pop-up is always a frameless top-level pop-up.
    DiaglogDeviceGroups(QWidget* parent, Qt::WindowFlags f, QWidget* mainWindow, int mode);
    ~DiaglogDeviceGroups() override;

    int mode() const { return m_mode; }
    customTableGroupsView* inputGrid() const { return inputView; }
    customTableGroupsView* outputGrid() const { return outputView; }
    customTableGroupsModel* inputGroups() const { return inputModel; }
    customTableGroupsModel* outputGroups() const { return outputModel; }
    QLabel* inputCaption() const { return inputLabel; }
    QLabel* outputCaption() const { return outputLabel; }
    QPropertyAnimation* animation() const { return geometryAnimation; }

    void setAnimationEnd(int x, int y, int w, int h);
    // Modes 0 and 1: opens the grid of the device grown from the middle of the w x h rectangle
    // at (x, y), such as the group button; nothing in mode 2.
    void showClickedAt(int loop, int address, int x, int y, int w, int h);
    // Opens the grids with their captions for the device, grown from (x, y).
    void showAt(int loop, int address, int x, int y);
    // While open: the grids show the device's groups from now on (its checked cells selected when
    // it is another device than before), repainted.
    void followDevice(int loop, int address);

    // UndoGroupPopupTarget
    void closePopup() override;
    int tablesWidth() const override;
    int popupWidth() const override { return width(); }
    int popupHeight() const override { return height(); }
    void keepOnScreen(int x, int y, int w, int h) override;
    void showTables() override;
    void showWithLabels() override;
    void setLoopAddr(int loop, int address) override;
    void selectChangedGroup(QBitArray oldBits, QBitArray newBits) override;

signals:
    void signal_undoRedoKeys(QKeyEvent* key);
    // The change a grid proposes, as customTableGroupsModel::setGroupInfo gives it.
    void signal_setInputGroupInfo(QBitArray newArray, int count, QBitArray changed);
    void signal_setOutputGroupInfo(QBitArray newArray, int count, QBitArray changed);

public slots:
    void slot_undoRedoKeys(QKeyEvent* key);
    void slot_setInputGroupInfo(QBitArray newArray, int count, QBitArray changed);
    void slot_setOutputGroupInfo(QBitArray newArray, int count, QBitArray changed);

private:
    bool showsInput() const { return m_mode != OutputGrid; }
    bool showsOutput() const { return m_mode != InputGrid; }
    // Where a w x h rectangle wanted at (x, y) ends: pulled left and up onto its screen.
    QPoint placeOnScreen(int x, int y, int w, int h) const;
    void focusGrid(customTableGroupsView* grid);
    // The grid over its model and the shared painter, fitted, its keys handed on; the column of
    // its caption above it.
    QVBoxLayout* setUpGrid(
        customTableGroupsView* grid, customTableGroupsModel* model, QLabel* label);
    void growFrom(const QRect& start);

    QWidget* m_mainWindow; // not owned
    QLabel* inputLabel;
    QLabel* outputLabel;
    int m_mode;
    customTableGroupsView* inputView;
    customTableGroupsView* outputView;
    customTableGroupsModel* inputModel; // owned
    customTableGroupsModel* outputModel; // owned
    customDelegateDeviceGroup* delegate; // owned
    QPropertyAnimation* geometryAnimation;
};
