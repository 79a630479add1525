/*
 * Gives drop-down lists a style sheet naming the program's highlight colours, at once for a box
 * already shown or else at the box's first Show event through an event filter.
 */
#include "views/dropdowncolours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStyledItemDelegate>

DropDownColours::DropDownColours(QObject* parent)
    : QObject(parent)
    , m_currentEntry(QStringLiteral("selection-background-color: %1; selection-color: %2;")
                         .arg(QApplication::palette().color(QPalette::Highlight).name(),
                             QApplication::palette().color(QPalette::HighlightedText).name()))
{
}

void DropDownColours::watch(QComboBox* box)
{
    if (box->isVisible())
        dress(box);
    else
        box->installEventFilter(this);
}

void DropDownColours::dress(QComboBox* box) const
{
    // The delegate is parented to the box, so it goes with it.
    box->setItemDelegate(new QStyledItemDelegate(box));
    box->view()->setStyleSheet(m_currentEntry);
}

bool DropDownColours::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            // Removed first so later shows do not dress the list again.
            box->removeEventFilter(this);
            dress(box);
        }
    }
    return QObject::eventFilter(watched, event);
}
