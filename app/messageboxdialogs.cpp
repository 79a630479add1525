#include "app/messageboxdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void MessageBoxDialogs::execMessageBox(QMessageBox* box)
{
    if (box)
        box->exec();
}

QString MessageBoxDialogs::openFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString MessageBoxDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

void MessageBoxDialogs::quit()
{
    QCoreApplication::quit();
}
