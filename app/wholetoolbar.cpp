/*
 * A watcher owned by the bar sets the bar's minimum width to its layout's size-hint width, once at
 * the start and again at each layout request.
 */
#include "app/wholetoolbar.h"

#include <QEvent>
#include <QLayout>
#include <QToolBar>

void WholeToolBar::keep(QToolBar* bar)
{
    auto* watcher = new WholeToolBar(bar);
    bar->installEventFilter(watcher);
    watcher->fit();
}

WholeToolBar::WholeToolBar(QToolBar* bar)
    : QObject(bar)
    , m_bar(bar)
{
}

bool WholeToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::LayoutRequest)
        fit();
    // Returning the base result passes the event on, so the bar still lays itself out.
    return QObject::eventFilter(watched, event);
}

void WholeToolBar::fit()
{
    // Every item at the width it asks for, in one row.
    const int needed = m_bar->layout()->sizeHint().width();
    if (m_bar->minimumWidth() != needed)
        m_bar->setMinimumWidth(needed);
}
