#pragma once

#include "platform/core/CString.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <utility>

// What a test sees of a window while the program waits: the paints it gets,
// and input that the window system delivers while the wait lasts.

// A click as the window system delivers it: queued, handled when an event
// loop next takes user input.
inline void QueueClick(QWidget* widget)
{
    QWindow* window = widget->window()->windowHandle();
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// Counts the paints a widget gets from the moment it is made.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A text read once, a time from now, when an event loop runs then: what the
// window holds while the program waits.
class LaterReading {
public:
    LaterReading(int afterMs, std::function<CString()> read) : m_read(std::move(read))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { seen = m_read(); });
        m_timer.start(afterMs);
    }

    CString seen{"nothing seen"};

private:
    std::function<CString()> m_read;
    QTimer m_timer;
};
