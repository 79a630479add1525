// Keeps a top-level window's outer frame inside its screen's available area when a window
// manager restores it from maximised. The program gives the window an inside size that fits the
// screen; the manager then draws its frame around it and states the frame's margins as a
// property of the window (_NET_FRAME_EXTENTS on X11), often only after the restore, and the
// toolkit tells the window nothing of that. This keeper listens for that property on X11 (where
// the build has the xcb headers) and for the window's state changes, and each time, while the
// window is shown in its normal state, moves and where it must shrinks the window so that its
// frame fits. A window the engineer moves partly off the screen is left there: moving changes no
// frame margins. GUI thread only.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

class FrameInsideScreen : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches window (a top-level widget), whose child this keeper becomes.
    explicit FrameInsideScreen(QWidget* window);
    ~FrameInsideScreen() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLater();
    void fit();

    QWidget* m_window;
    quint32 m_frameExtentsAtom = 0; // the X atom of _NET_FRAME_EXTENTS; 0 off X11
    bool m_fitQueued = false;
};
