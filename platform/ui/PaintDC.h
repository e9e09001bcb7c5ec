#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <memory>

class CPaintDC;
class QPainter;

// The painting context of WM_PAINT, as WM_ICONERASEBKGND receives it in wParam.
using HDC = CPaintDC*;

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
    // Platform plumbing: the painter, for the background of an icon.
    QPainter* Painter() const;

private:
    std::unique_ptr<QPainter> m_painter;
};

// SM_CXICON, SM_CYICON: the standard icon size (32); 0 for anything else.
PLATFORM_UI_API int GetSystemMetrics(int index);
