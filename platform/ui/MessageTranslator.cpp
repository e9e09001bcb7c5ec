/*
 * An application-wide event filter turns the Qt input of one dialog's window into UIMSG records
 * and hands them to the dialog's PreTranslateMessage. eventFilter sorts out what does not concern
 * that window, picks the child that contains the widget as the target, or the dialog itself, and
 * has Translate fill in the message. m_propagation is asked before the dialog is and updated just
 * before the call; a true result keeps the event from Qt.
 */
#include "platform/ui/MessageTranslator.h"

#include "platform/ui/MouseMessage.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

WPARAM VirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_F10: return VK_F10;
    // Letters and digits have the same value in both sets: Qt::Key_A and the virtual key of A are
    // both 0x41.
    default: return static_cast<WPARAM>(key);
    }
}

POINT ScreenPoint(const QPoint& global) { return POINT{global.x(), global.y()}; }

// The events the dialog looks at; every other event passes untouched.
bool IsLookedAt(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ToolTip:
    case QEvent::Leave: return true;
    default: return false;
    }
}

// The message for an event, or message 0 when the event is not one the dialog looks at.
// Asking where the pointer is takes a round trip to the display: only the
// messages whose event carries no position ask.
UIMSG Translate(const QEvent* event, CWnd* window)
{
    UIMSG message{window, 0, 0, 0, POINT{}};
    switch (event->type()) {
    case QEvent::KeyPress:
        message.message = WM_KEYDOWN;
        message.wParam = VirtualKey(static_cast<const QKeyEvent*>(event)->key());
        message.pt = ScreenPoint(QCursor::pos());
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint local = mouse->position().toPoint();
        // Another button, such as a back button, gives message 0, which eventFilter leaves to Qt.
        message.message = MouseMessage(mouse->type(), mouse->button());
        message.wParam = MouseKeys(mouse->buttons(), mouse->modifiers());
        // The position is relative to the widget that got the event, x in the low word and y in
        // the high one: 10, 20 gives 0x0014000A.
        message.lParam = MAKELPARAM(local.x(), local.y());
        message.pt = ScreenPoint(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<const QHelpEvent*>(event);
        message.message = WM_MOUSEHOVER;
        message.lParam = MAKELPARAM(help->pos().x(), help->pos().y());
        message.pt = ScreenPoint(help->globalPos());
        break;
    }
    case QEvent::Leave:
        message.message = WM_MOUSELEAVE;
        message.pt = ScreenPoint(QCursor::pos());
        break;
    default: break;
    }
    return message;
}

}  // namespace

MessageTranslator::MessageTranslator(CWnd* dialog, QWidget* window) : m_dialog(dialog), m_window(window)
{
    // The application object must exist by now, since the filter hangs on it and not on the
    // dialog's widgets.
    qApp->installEventFilter(this);
}

MessageTranslator::~MessageTranslator() { qApp->removeEventFilter(this); }

bool MessageTranslator::eventFilter(QObject* watched, QEvent* event)
{
    // The order matters: the cheap type test comes first, as the filter sees the whole
    // application's events, and the cast holds only once isWidgetType has said yes.
    if (!IsLookedAt(event->type()) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_window) {
        return false;
    }
    CWnd* child = m_dialog->ChildContaining(static_cast<QWidget*>(watched));
    UIMSG message = Translate(event, child != nullptr ? child : m_dialog);
    if (message.message == 0 || m_propagation.IsPropagation(watched, event)) {
        // A tooltip event is swallowed even when it is not offered; other input goes on to Qt.
        return event->type() == QEvent::ToolTip;
    }
    m_propagation.Remember(watched, event);
    const bool handled = m_dialog->PreTranslateMessage(&message) != FALSE;
    return handled || event->type() == QEvent::ToolTip;
}
