// Test helper: records every Qt message (debug, warning, critical) while it is alive, so a test
// can assert that something was logged, or that nothing it must not print was printed. While it
// is alive the debug and info output of this program's categories ("panelconfig.*") and the
// warnings and criticals of every category are on, whatever the environment's QT_LOGGING_RULES
// or the test's filter rules say: the lines it records are there.
// Use on the GUI thread; messages from other threads are recorded too (under a mutex).
#pragma once

#include <QLoggingCategory>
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
    // The warnings and critical messages alone: with debug output switched on (QT_LOGGING_RULES)
    // Qt's own debug lines name connections too ("connectSlotsByName: Connecting slot ...").
    QStringList warnings() const;
    // Qt's own complaints (warnings) about objects used from the wrong thread, and about
    // connections and queued signals it could not make ("QObject::connect: Cannot queue ...").
    QStringList crossThreadWarnings() const;
    // The first message that shows one of the four-digit codes, as the number or as its digits
    // listed one by one ("4, 7, 1, 1"); empty when none does.
    QString showingCode(const QList<int>& codes) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg);
    static void categoryFilter(QLoggingCategory* category);
    QtMessageHandler m_previous = nullptr;
    QLoggingCategory::CategoryFilter m_previousFilter = nullptr;
    MessageCatcher* m_outer = nullptr; // the catcher this one nests in, recording again after it
    mutable QMutex m_mutex;
    QStringList m_messages;
    QStringList m_warnings; // those of m_messages that are warnings or criticals
};
