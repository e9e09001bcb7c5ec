#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

// A single-line edit field. It never holds a line break or a NUL: of a pasted
// text only what comes before the first of them arrives.
class PLATFORM_UI_API CEdit : public CWnd {
public:
    // At most maxChars characters (code points, only whole ones) can be typed
    // or pasted; 0 lifts the limit.
    void LimitText(int maxChars = 0);
    UINT GetLimitText() const;
};
