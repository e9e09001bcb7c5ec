#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// A push button, check box, radio button or group box. Setting the check state
// sends no click notification.
class PLATFORM_UI_API CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};
