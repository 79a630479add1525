#include "settings/wheelguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

WheelGuard::WheelGuard(QObject* parent)
    : QObject(parent)
{
}

void WheelGuard::install(QWidget* area)
{
    auto* guard = new WheelGuard(area);
    QList<QWidget*> editors;
    for (QComboBox* box : area->findChildren<QComboBox*>())
        editors << box;
    for (QAbstractSpinBox* spin : area->findChildren<QAbstractSpinBox*>())
        editors << spin;
    for (QWidget* editor : editors) {
        // Not Qt::WheelFocus: a wheel turn must not take the focus on its way past.
        editor->setFocusPolicy(Qt::StrongFocus);
        editor->installEventFilter(guard);
    }
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor || editor->hasFocus())
        return false;
    // Unaccepted, the turn goes on to the parents: the page scrolls.
    event->ignore();
    return true;
}
