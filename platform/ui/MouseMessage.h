#pragma once

#include "platform/ui/WinTypes.h"

#include <QEvent>

// Mouse input as window messages. The message of a press, release or
// double-click of the left, right or middle button, or WM_MOUSEMOVE for a
// move; 0 for any other button.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button);

// The MK_ flags of the buttons held and of Shift and Ctrl. Like the window
// system, a release no longer counts its own button as held.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
