/*
 * Qt mouse types, buttons and modifiers are mapped to window message numbers and MK_ flags,
 * without any state.
 */
#include "platform/ui/MouseMessage.h"

UINT MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    // A move is settled before the button is looked at: its event names no button and would end in
    // the default with 0.
    if (type == QEvent::MouseMove) {
        return WM_MOUSEMOVE;
    }
    const bool down = type == QEvent::MouseButtonPress;
    const bool doubled = type == QEvent::MouseButtonDblClick;
    switch (button) {
    // A type that is neither press nor double-click counts as the release.
    case Qt::LeftButton: return doubled ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return doubled ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return doubled ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Left button held with Shift gives MK_LBUTTON | MK_SHIFT, 1 | 4 = 5.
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
