#include "views/diaglogdevicegroups.h"

// The parent and flags are not used: the pop-up is always a frameless top-level pop-up.
DiaglogDeviceGroups::DiaglogDeviceGroups(
    QWidget* /*parent*/, Qt::WindowFlags /*f*/, QWidget* mainWindow, int mode)
    : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_mainWindow(mainWindow), m_mode(mode)
{
}

void DiaglogDeviceGroups::slot_undoRedoKeys(QKeyEvent* key)
{
    emit signal_undoRedoKeys(key);
}

void DiaglogDeviceGroups::slot_setInputGroupInfo(QBitArray newArray, int count)
{
    emit signal_setInputGroupInfo(newArray, count);
}

void DiaglogDeviceGroups::slot_setOutputGroupInfo(QBitArray newArray, int count)
{
    emit signal_setOutputGroupInfo(newArray, count);
}
