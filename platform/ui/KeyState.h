#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

// Whether a modifier key (VK_SHIFT, VK_CONTROL) is down as of the input being
// handled: negative when it is, 0 when not or for any other key.
PLATFORM_UI_API short GetKeyState(WPARAM virtualKey);
