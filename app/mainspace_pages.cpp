// Page switching: the navigation tabs to the pages of the work area and the information column.
#include "app/mainspace.h"

void MainSpace::screen_change(int index)
{
    if (index >= 0 && index < 4)
        showLoop(index);
}
