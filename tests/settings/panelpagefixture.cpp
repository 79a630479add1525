#include "panelpagefixture.h"

#include "commands/command_properties.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "settings/widget_repeater.h"

#include <QCoreApplication>

PanelPageFixture::PanelPageFixture(System_t type)
{
    SystemType::setup(type);
    createConfiguration();
    navigation.index = 9;
    networkPage = std::make_unique<Widget_Repeater>(nullptr);
    context = std::make_unique<UndoViewContext>(nullptr, &navigation, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QObject::connect(networkPage.get(), &Widget_Repeater::set_PanelChanges,
        [this](Panel* o, Panel* n, QWidget* w) { push(o, n, w); });
    QObject::connect(
        networkPage.get(), &Widget_Repeater::panelChangedOutsideUndo, [this] { ++unsavedMarks; });
    // As the main window's panel refresh does.
    QObject::connect(thePanel(), &Panel::update_panel_widgets, networkPage.get(),
        &Widget_Repeater::update_views);
}

PanelPageFixture::~PanelPageFixture()
{
    stack.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    networkPage.reset();
    SystemType::reset();
}

void PanelPageFixture::push(Panel* old_panel, Panel* new_panel, QWidget* prop)
{
    stack.push(new command_changePanelInfo(old_panel, new_panel, context.get(), prop));
}
