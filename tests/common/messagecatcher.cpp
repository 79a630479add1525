#include "tests/common/messagecatcher.h"

#include <QMutexLocker>

namespace {
MessageCatcher* s_current = nullptr;
// The filter that applies the logging rules, called first by categoryFilter.
QLoggingCategory::CategoryFilter s_rulesFilter = nullptr;
} // namespace

MessageCatcher::MessageCatcher()
{
    m_outer = s_current;
    s_current = this;
    m_previous = qInstallMessageHandler(&MessageCatcher::handler);
    // Runs the filter over every category at once, and over each new one from here on. A catcher
    // nested in another finds its own filter installed: the rules stay the outer one's.
    m_previousFilter = QLoggingCategory::installFilter(&MessageCatcher::categoryFilter);
    if (m_previousFilter != &MessageCatcher::categoryFilter)
        s_rulesFilter = m_previousFilter;
}

MessageCatcher::~MessageCatcher()
{
    // The rules alone again, for every category.
    QLoggingCategory::installFilter(m_previousFilter);
    qInstallMessageHandler(m_previous);
    s_current = m_outer;
}

void MessageCatcher::categoryFilter(QLoggingCategory* category)
{
    if (s_rulesFilter)
        s_rulesFilter(category);
    // Warnings and criticals of every category, as with no rules at all: a test that looks for
    // one, or for the absence of any, must see them under rules that switch them off.
    category->setEnabled(QtWarningMsg, true);
    category->setEnabled(QtCriticalMsg, true);
    if (qstrncmp(category->categoryName(), "panelconfig.", 12) == 0) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
    }
}

void MessageCatcher::handler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (!s_current)
        return;
    QMutexLocker lock(&s_current->m_mutex);
    s_current->m_messages << msg;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        s_current->m_warnings << msg;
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

QStringList MessageCatcher::warnings() const
{
    QMutexLocker lock(&m_mutex);
    return m_warnings;
}

QStringList MessageCatcher::crossThreadWarnings() const
{
    static const char* const patterns[]
        = { "QObject::killTimer", "QObject::startTimer", "Cannot create children",
              "QSocketNotifier", "moveToThread", "Timers cannot", "QObject::connect" };
    QStringList hits;
    QMutexLocker lock(&m_mutex);
    for (const QString& m : m_warnings) {
        for (const char* p : patterns) {
            if (m.contains(QLatin1String(p))) {
                hits << m;
                break;
            }
        }
    }
    return hits;
}

QString MessageCatcher::showingCode(const QList<int>& codes) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString& m : m_messages) {
        for (int code : codes) {
            const QString d = QString::number(code);
            if (m.contains(d)
                || m.contains(QString("%1, %2, %3, %4").arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3])))
                return m;
        }
    }
    return QString();
}

void MessageCatcher::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
    m_warnings.clear();
}
