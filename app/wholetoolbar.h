// Keeps the main window's tool bar whole: its minimum width follows the width its items ask for,
// so that the window cannot be made narrower than the navigation tabs and the connection bar
// need (they would go into the bar's overflow menu or past the window's edge). The width
// changes with the tabs the system type shows and with the port names offered. GUI thread only.
#pragma once

#include <QObject>

class QToolBar;

class WholeToolBar : public QObject
{
public:
    // From now on, for as long as bar lives; the watcher belongs to bar.
    static void keep(QToolBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeToolBar(QToolBar* bar);
    void fit();

    QToolBar* m_bar;
};
