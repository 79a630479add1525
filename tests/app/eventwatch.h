// Test helper: runs a function on the GUI thread each time an object gets an event of one type,
// inside the call that sends the event (a widget's show, its enabling), before the object itself
// handles it. Header only.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

class EventWatch : public QObject
{
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};
