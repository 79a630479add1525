// Test helper: records every Qt message (debug, warning, critical) while it is alive, so a test
// can assert that something was logged, or that nothing it must not print was printed.
// Use on the GUI thread; messages from other threads are recorded too (under a mutex).
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

class MessageCatcher
{
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    QStringList messages() const;
    bool contains(const QString& fragment) const;
    // Qt's own complaints about objects used from the wrong thread, and about connections and
    // queued signals it could not make ("QObject::connect: Cannot queue arguments ...").
    QStringList crossThreadWarnings() const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg);
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
