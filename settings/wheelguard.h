// Keeps the mouse wheel from changing settings while the engineer scrolls a page: the combo
// boxes, spin boxes and time editors of the settings pages and of the property column turn with
// the wheel only when they hold the keyboard focus. GUI thread only.
#pragma once

#include <QObject>

class QWidget;

// An event filter on each such editor. A wheel turn over an editor without the focus is passed
// on to the page beneath (which scrolls) instead of changing the editor's value; a click or Tab
// gives the editor the focus, after which the wheel works on it as usual. The wheel alone no
// longer gives the focus.
class WheelGuard : public QObject
{
    Q_OBJECT
public:
    // Guards every combo box, spin box and date-time editor inside area; the guard is a child of
    // area.
    static void install(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QObject* parent);
};
