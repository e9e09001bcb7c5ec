#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <deque>
#include <functional>
#include <vector>

// Test seams of the user-interface library. Nothing changes until a test asks.
namespace uiseams {

// One message box as it would have been shown.
struct MessageBoxRecord {
    CString text;
    CString caption;
    UINT type;    // the buttons and icon it shows: MB_OK | MB_ICONEXCLAMATION
    CWnd* owner;  // the main window at the time, or null
};

// Answers message boxes instead of showing them and records them in order.
// Each box takes the next answer (IDOK when none is left); onShow, when set,
// runs while the box would be on screen.
struct MessageBoxScript {
    std::deque<int> answers;
    std::vector<MessageBoxRecord> shown;
    std::function<void(const MessageBoxRecord&)> onShow;
};

// nullptr shows boxes for real again.
PLATFORM_UI_API void SetMessageBoxScript(MessageBoxScript* script);

}  // namespace uiseams
