#include "platform/ui/KeyState.h"

#include <QGuiApplication>

short GetKeyState(WPARAM virtualKey)
{
    // Qt keeps the modifiers of the last input event it delivered.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const bool down = (virtualKey == VK_SHIFT && held.testFlag(Qt::ShiftModifier)) ||
                      (virtualKey == VK_CONTROL && held.testFlag(Qt::ControlModifier));
    return down ? static_cast<short>(0x8000) : 0;
}
