// Clicks at the real main window as the engineer gives them: a tab of the navigation bar, a row
// of one of the window's lists. Header only.
#pragma once

#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"

#include <QAbstractItemView>
#include <QTest>

inline void clickNavigationTab(Widget_navigation* bar, int tab)
{
    Table_navigation* tabs = bar->view();
    QTest::mouseClick(tabs->viewport(), Qt::LeftButton, {},
        tabs->visualRect(tabs->model()->index(0, tab)).center());
}

inline void clickListRow(QAbstractItemView* view, int row, int column = 0)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(row, column)).center());
}
