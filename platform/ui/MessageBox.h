#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// The application's message box: the text, one OK button, the exclamation
// icon, the application name (AfxGetAppName) as caption, the main window as
// owner. Returns IDOK.
PLATFORM_UI_API int AfxMessageBox(const CString& text, UINT type = MB_OK);
// The same with string resource promptId as the text.
PLATFORM_UI_API int AfxMessageBox(UINT promptId, UINT type = MB_OK);
