#pragma once

#include "platform/ui/UiApi.h"

// Ends the process at once with the status: no exit processing, no static
// destructors, no exit handlers.
[[noreturn]] PLATFORM_UI_API void ExitProcessImmediately(int status);
