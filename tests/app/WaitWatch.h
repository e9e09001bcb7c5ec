#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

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
