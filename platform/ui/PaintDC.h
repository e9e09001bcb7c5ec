#pragma once

#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <memory>

// Painting a window while it handles WM_PAINT.
class PLATFORM_UI_API CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // Draws the icon at its standard size with its top-left corner at x, y.
    BOOL DrawIcon(int x, int y, HICON icon);
    HDC GetSafeHdc();

private:
    std::unique_ptr<QPainter> m_painter;
    HDC__ m_context;
};

// SM_CXICON, SM_CYICON: the standard icon size (32); 0 for anything else.
PLATFORM_UI_API int GetSystemMetrics(int index);
