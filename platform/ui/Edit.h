#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

// A single-line edit field. It never holds a line break: of a pasted text only
// the first line arrives.
class PLATFORM_UI_API CEdit : public CWnd {
public:
    // At most maxChars characters can be typed or pasted; 0 lifts the limit.
    void LimitText(int maxChars = 0);
    UINT GetLimitText() const;
};
