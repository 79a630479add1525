#include "tests/common/messagecatcher.h"

#include <QMutexLocker>

namespace {
MessageCatcher* s_current = nullptr;
}

MessageCatcher::MessageCatcher()
{
    s_current = this;
    m_previous = qInstallMessageHandler(&MessageCatcher::handler);
}

MessageCatcher::~MessageCatcher()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

void MessageCatcher::handler(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    if (!s_current)
        return;
    QMutexLocker lock(&s_current->m_mutex);
    s_current->m_messages << msg;
}

QStringList MessageCatcher::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

bool MessageCatcher::contains(const QString& fragment) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString& m : m_messages) {
        if (m.contains(fragment))
            return true;
    }
    return false;
}

QStringList MessageCatcher::crossThreadWarnings() const
{
    static const char* const patterns[]
        = { "QObject::killTimer", "QObject::startTimer", "Cannot create children",
              "QSocketNotifier", "moveToThread", "Timers cannot", "QObject::connect" };
    QStringList hits;
    QMutexLocker lock(&m_mutex);
    for (const QString& m : m_messages) {
        for (const char* p : patterns) {
            if (m.contains(QLatin1String(p))) {
                hits << m;
                break;
            }
        }
    }
    return hits;
}

void MessageCatcher::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}
