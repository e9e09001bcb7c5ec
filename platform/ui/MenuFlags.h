#pragma once

#include "platform/ui/WinTypes.h"

// How a menu item is given and located.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
