// Page switching: the navigation tabs to the pages of the work area and the information column.
#include "app/mainspace.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/widget_navigation.h"

#include "ui_mainspace.h"

namespace {

constexpr int MimicTab = 11;

} // namespace

void MainSpace::screen_change(int index)
{
    if (index >= 0 && index < 4) {
        showLoop(index);
    } else if (index == MimicTab) {
        // The mimic is a window of its own beside the pages: its tab shows it, and pressed again
        // hides it and leaves no tab selected.
        if (panelSimulator->isVisible()) {
            panelSimulator->hide();
            ui->wig_navigation->set_index(-1);
        } else {
            panelSimulator->show();
        }
    }
}
