#include "platform/ui/MessageTranslator.h"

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
    default: return static_cast<WPARAM>(key);
    }
}

UINT MouseMessage(const QMouseEvent& mouse)
{
    if (mouse.type() == QEvent::MouseMove) {
        return WM_MOUSEMOVE;
    }
    const bool down = mouse.type() == QEvent::MouseButtonPress;
    const bool doubled = mouse.type() == QEvent::MouseButtonDblClick;
    switch (mouse.button()) {
    case Qt::LeftButton: return doubled ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return doubled ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return doubled ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

WPARAM MouseKeys(const QMouseEvent& mouse)
{
    WPARAM keys = 0;
    if (mouse.buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (mouse.buttons() & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (mouse.buttons() & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (mouse.modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (mouse.modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

POINT ScreenPoint(const QPoint& global) { return POINT{global.x(), global.y()}; }

bool IsStrictAncestor(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object != nullptr ? object->parent() : nullptr; o != nullptr; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

unsigned long long TimestampOf(const QEvent* event)
{
    auto* input = dynamic_cast<const QInputEvent*>(event);
    return input != nullptr ? input->timestamp() : 0;
}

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
        message.message = MouseMessage(*mouse);
        message.wParam = MouseKeys(*mouse);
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
    qApp->installEventFilter(this);
}

MessageTranslator::~MessageTranslator() { qApp->removeEventFilter(this); }

bool MessageTranslator::IsPropagation(const QObject* receiver, const QEvent* event) const
{
    return event->type() == m_lastType && IsStrictAncestor(receiver, m_lastReceiver) &&
           (event == m_lastEvent || TimestampOf(event) == m_lastTimestamp);
}

void MessageTranslator::Remember(QObject* receiver, const QEvent* event)
{
    m_lastReceiver = receiver;
    m_lastEvent = event;
    m_lastType = event->type();
    m_lastTimestamp = TimestampOf(event);
}

bool MessageTranslator::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsLookedAt(event->type()) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_window) {
        return false;
    }
    CWnd* child = m_dialog->ChildContaining(static_cast<QWidget*>(watched));
    UIMSG message = Translate(event, child != nullptr ? child : m_dialog);
    if (message.message == 0 || IsPropagation(watched, event)) {
        return event->type() == QEvent::ToolTip;
    }
    Remember(watched, event);
    const bool handled = m_dialog->PreTranslateMessage(&message) != FALSE;
    return handled || event->type() == QEvent::ToolTip;
}
