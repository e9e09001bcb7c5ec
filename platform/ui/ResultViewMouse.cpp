#include "platform/ui/ResultView.h"

#include "platform/ui/RichEditCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

WPARAM KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    const bool down = type == QEvent::MouseButtonPress;
    const bool doubled = type == QEvent::MouseButtonDblClick;
    switch (button) {
    case Qt::LeftButton: return doubled ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return doubled ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return doubled ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

}  // namespace

bool ResultView::IsRightReleaseElsewhere(const QMouseEvent& mouse) const
{
    // The press keeps the mouse with the view until the release, wherever that
    // lands; only a release over the view's own text area is the view's.
    return mouse.type() == QEvent::MouseButtonRelease && mouse.button() == Qt::RightButton &&
           QApplication::widgetAt(mouse.globalPosition().toPoint()) != viewport();
}

bool ResultView::ReportMouseMessage(UINT message, WPARAM keys, const QPoint& position)
{
    if (!(m_eventMask & ENM_MOUSEEVENTS) || message == 0 || !isEnabled()) {
        return true;
    }
    const QPoint client = viewport()->mapTo(this, position);
    MSGFILTER filter{{m_dialog->GetDlgItem(m_id), static_cast<UINT>(m_id), EN_MSGFILTER},
                     message,
                     keys,
                     MAKELPARAM(client.x(), client.y())};
    LRESULT result = 0;
    m_dialog->OnNotifyMsg(static_cast<UINT>(m_id), &filter.nmhdr, &result);
    return result == 0;
}

bool ResultView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport()) {
        return QPlainTextEdit::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (IsRightReleaseElsewhere(*mouse)) {
            return QPlainTextEdit::eventFilter(watched, event);
        }
        // Like the window system, a release no longer counts its own button as held.
        return !ReportMouseMessage(ButtonMessage(event->type(), mouse->button()),
                                   KeysOf(mouse->buttons(), mouse->modifiers()), mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEMOVE, KeysOf(mouse->buttons(), mouse->modifiers()),
                                   mouse->position().toPoint());
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEWHEEL, KeysOf(wheel->buttons(), wheel->modifiers()),
                                   wheel->position().toPoint());
    }
    default: return QPlainTextEdit::eventFilter(watched, event);
    }
}
