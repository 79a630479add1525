#include "app/frameinsidescreen.h"

#include "app/windowplacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef PANELCONFIG_WITH_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef PANELCONFIG_WITH_XCB
// The X atom of the property in which a window manager states a window's frame margins; 0 when
// the display cannot be reached. Atoms are the X server's, so a short connection of our own
// learns the same number as the toolkit's; it stays in the server for as long as the toolkit's
// connection is open.
quint32 frameExtentsAtom()
{
    const QByteArray display = qgetenv("DISPLAY");
    xcb_connection_t* connection
        = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    quint32 atom = 0;
    if (!xcb_connection_has_error(connection)) {
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply) {
            atom = reply->atom;
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return atom;
}
#endif

} // namespace

FrameInsideScreen::FrameInsideScreen(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    m_window->installEventFilter(this);
#ifdef PANELCONFIG_WITH_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_frameExtentsAtom = frameExtentsAtom();
        if (m_frameExtentsAtom != 0)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

FrameInsideScreen::~FrameInsideScreen()
{
    if (m_frameExtentsAtom != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameInsideScreen::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
#ifdef PANELCONFIG_WITH_XCB
    if (m_frameExtentsAtom == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->atom == m_frameExtentsAtom && m_window->internalWinId() != 0
        && notify->window == m_window->internalWinId())
        fitLater(); // once the toolkit has taken note of the new margins
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

bool FrameInsideScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        fitLater();
    return QObject::eventFilter(watched, event);
}

void FrameInsideScreen::fitLater()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(this, &FrameInsideScreen::fit, Qt::QueuedConnection);
}

void FrameInsideScreen::fit()
{
    m_fitQueued = false;
    QWindow* handle = m_window->windowHandle();
    QScreen* screen = handle ? handle->screen() : nullptr;
    if (!screen || !m_window->isVisible()
        || (m_window->windowState()
            & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    // The window's own margins: the widget's frame geometry keeps those of the last resize.
    const QRect inside = m_window->geometry();
    const QRect fitted = WindowPlacement::fittedGeometry(
        inside, handle->frameMargins(), screen->availableGeometry());
    if (fitted != inside)
        m_window->setGeometry(fitted);
}
