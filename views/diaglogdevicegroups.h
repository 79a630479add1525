// The group pop-up of the device panel: the input grid, the output grid or both (mode 0, 1,
// other) of the 64 groups.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QBitArray>
#include <QDialog>

class QKeyEvent;

class DiaglogDeviceGroups : public QDialog
{
    Q_OBJECT

public:
    DiaglogDeviceGroups(QWidget* parent, Qt::WindowFlags f, QWidget* mainWindow, int mode);

    int mode() const { return m_mode; }

signals:
    void signal_undoRedoKeys(QKeyEvent* key);
    void signal_setInputGroupInfo(QBitArray newArray, int count);
    void signal_setOutputGroupInfo(QBitArray newArray, int count);

public slots:
    void slot_undoRedoKeys(QKeyEvent* key);
    void slot_setInputGroupInfo(QBitArray newArray, int count);
    void slot_setOutputGroupInfo(QBitArray newArray, int count);

private:
    QWidget* m_mainWindow; // not owned
    int m_mode;
};
