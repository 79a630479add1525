// The panel options page and the network page over a freshly built configuration, wired as the
// main window wires them: their edits go into real panel commands on an undo stack, with a
// navigation stand-in in the undo context, the panel's refresh signal reloads both, and the
// options page asks its questions through dialogs answered in advance. One per test function.
#pragma once

#include "commands/undoviewcontext.h"
#include "core/systemtype.h"
#include "settings/pagedialogs.h"

#include <QStringList>
#include <QUndoStack>

#include <memory>

#include "profilepagefixture.h"

class Panel;
class Widget_Panel;
class Widget_Repeater;

// Answers the picture dialog from a list of file names (an empty name or an empty list cancels)
// and records every question.
class AnsweringDialogs : public PageDialogs
{
public:
    void execMessageBox(QMessageBox* box) override;
    QString pictureFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QStringList& mimeTypes, const QString& selectedMimeType) override;

    QStringList pictureAnswers; // taken from the front
    QStringList folders; // the folder each picture dialog was opened in
    // Picture dialogs opened in this program so far, by any test: the pages send only the first
    // of a run to the pictures folder.
    static int dialogsInProgram;
    QStringList mimeTypesOffered; // of the last picture dialog
    QString preselected;
    QStringList messages; // the texts of the message boxes
};

class PanelPageFixture
{
public:
    explicit PanelPageFixture(System_t type);
    ~PanelPageFixture();

    Widget_Repeater* network() const { return networkPage.get(); }
    Widget_Panel* options() const { return optionsPage.get(); }

    NavigationStandIn navigation;
    QUndoStack stack;
    int unsavedMarks = 0; // announcements of changes outside undo
    AnsweringDialogs dialogs;

private:
    void push(Panel* old_panel, Panel* new_panel, QWidget* prop);

    std::unique_ptr<Widget_Repeater> networkPage;
    std::unique_ptr<Widget_Panel> optionsPage;
    std::unique_ptr<UndoViewContext> context;
};
