#include "panelpagefixture.h"

#include "commands/command_properties.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"

#include <QCoreApplication>
#include <QMessageBox>

// Shared by every fixture and test in the program and never reset here, so tests that depend on it
// must allow for earlier dialogs.
int AnsweringDialogs::dialogsInProgram = 0;

void AnsweringDialogs::execMessageBox(QMessageBox* box) { messages << box->text(); }

// Records the folder and the offered and preselected types of each request, then hands out the
// next prepared answer.
QString AnsweringDialogs::pictureFileName(QWidget*, const QString&, const QString& folder,
    const QStringList& mimeTypes, const QString& selectedMimeType)
{
    folders << folder;
    ++dialogsInProgram;
    mimeTypesOffered = mimeTypes;
    preselected = selectedMimeType;
    // An exhausted answer list returns an empty name, which the page takes as a cancel.
    return pictureAnswers.isEmpty() ? QString() : pictureAnswers.takeFirst();
}

PanelPageFixture::PanelPageFixture(System_t type)
{
    SystemType::setup(type);
    createConfiguration();
    navigation.index = 9;
    networkPage = std::make_unique<Widget_Repeater>(nullptr);
    optionsPage = std::make_unique<Widget_Panel>(nullptr);
    optionsPage->setDialogs(&dialogs);
    context = std::make_unique<UndoViewContext>(nullptr, &navigation, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QObject::connect(networkPage.get(), &Widget_Repeater::set_PanelChanges,
        [this](Panel* o, Panel* n, QWidget* w) { push(o, n, w); });
    QObject::connect(
        networkPage.get(), &Widget_Repeater::panelChangedOutsideUndo, [this] { ++unsavedMarks; });
    // As the main window's panel refresh does.
    QObject::connect(optionsPage.get(), &Widget_Panel::set_PanelChanges,
        [this](Panel* o, Panel* n, QWidget* w) { push(o, n, w); });
    QObject::connect(
        optionsPage.get(), &Widget_Panel::panelChangedOutsideUndo, [this] { ++unsavedMarks; });
    QObject::connect(thePanel(), &Panel::update_panel_widgets, networkPage.get(),
        &Widget_Repeater::update_views);
    QObject::connect(
        thePanel(), &Panel::update_panel_widgets, optionsPage.get(), &Widget_Panel::update_views);
}

PanelPageFixture::~PanelPageFixture()
{
    // The commands go first, while the context and the pages they were given still exist. Then the
    // deleteLater requests the pages queued are carried out before the pages themselves are
    // destroyed.
    stack.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    optionsPage.reset();
    networkPage.reset();
    SystemType::reset();
}

void PanelPageFixture::push(Panel* old_panel, Panel* new_panel, QWidget* prop)
{
    stack.push(new command_changePanelInfo(old_panel, new_panel, context.get(), prop));
}
