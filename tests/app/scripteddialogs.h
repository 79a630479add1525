// The main window's dialogs as tests want them: every box is answered in advance from a queue,
// nothing is shown, and what was asked and whether the program was told to quit are recorded.
#pragma once

#include "app/windowdialogs.h"

#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QString>
#include <QStringList>

class ScriptedDialogs : public WindowDialogs
{
public:
    // What one box asked.
    struct Asked {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QStringList buttonTexts; // as the buttons read, in the box's order
    };

    // The buttons that close the next boxes, in order. A box with no answer left is closed by
    // its escape button, as a press of Escape would.
    QQueue<QMessageBox::StandardButton> answers;
    // The paths the next file dialogs return, in order; empty when none is left (cancelled).
    QQueue<QString> files;
    // The same for the settings pages' picture dialogs (the panel's logo).
    QQueue<QString> pictures;
    // The program's own file dialogs instead, answered where they appear (ModalWidgetAnswer).
    bool realFileDialogs = false;
    // The boxes shown and run as the program runs them, answered where they appear (still
    // recorded in asked; answers is not used).
    bool realMessageBoxes = false;

    QList<Asked> asked;
    QStringList fileDialogs; // the captions of the file dialogs opened
    int quitCount = 0;

    void execMessageBox(QMessageBox* box) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    QString pictureFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QStringList& mimeTypes, const QString& selectedMimeType) override;
    void quit() override { ++quitCount; }
};
