// Clicks at the real main window as the engineer gives them: a tab of the navigation bar, a row
// of one of the window's lists, a radio button or check box of a page (the wizard's), text typed
// into a text box. Header only.
#pragma once

#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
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

// The button of that type on page (or anywhere inside it) that reads text.
template <typename Button> Button* buttonNamed(QWidget* page, const QString& text)
{
    const auto buttons = page->findChildren<Button*>();
    for (Button* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A radio button or check box takes clicks on its mark and text only.
inline void clickMark(QAbstractButton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Text typed into a text box over what it holds, ended with Return.
inline void typeIntoBox(QLineEdit* box, const QString& text)
{
    QTRY_VERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// An entry of a combo box chosen with a click in its open list, whatever the box showed.
inline void chooseInBox(QComboBox* box, int entry)
{
    QTRY_VERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex item = list->model()->index(entry, box->modelColumn());
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
}

// Keys pressed where the keyboard is: in the pop-up open, else at the widget with the focus, else
// at the window.
inline void pressKeysWhereTyped(QWidget* window, QKeySequence::StandardKey keys)
{
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keySequence(target, QKeySequence(keys));
}
