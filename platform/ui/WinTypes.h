#pragma once

#include "platform/core/Types.h"

#include <cstdint>

// The window system's value types, records and message numbers, under the
// window system's own names and numbering, as far as the system's code uses them.

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD = std::uint32_t;
using DWORD_PTR = std::uintptr_t;
using LONG = std::int32_t;
using LPBYTE = unsigned char*;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// An icon resource, loaded once and kept for the life of the application.
struct HICON__;
using HICON = HICON__*;

// The painting context of WM_PAINT, as WM_ICONERASEBKGND receives it in wParam.
struct HDC__;
using HDC = HDC__*;

class CWnd;

// The header every WM_NOTIFY notification starts with.
struct NMHDR {
    CWnd* hwndFrom;
    UINT idFrom;
    UINT code;
};

// A message on its way to a window, as the dialog's pre-translation sees it:
// hwnd is the window it is for, pt the pointer position in screen coordinates.
struct UIMSG {
    CWnd* hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    POINT pt;
};

// Dialog commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Window messages.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
// A menu asked for from the keyboard; lParam: where, in screen coordinates.
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// The pointer has rested over a window long enough for a tip.
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;

// Virtual keys of WM_KEYDOWN's wParam; other keys carry Qt's key number.
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
// The digit keys '0' to '9' are 0x30 to 0x39, as Qt numbers them.
inline constexpr WPARAM VK_APPS = 0x5D;
inline constexpr WPARAM VK_F10 = 0x79;

// Mouse message wParam: the buttons and keys held down.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Mouse message lParam: the pointer position in the window's client coordinates.
constexpr LPARAM MAKELPARAM(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}

// The coordinates a MAKELPARAM holds, signed.
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }

// Control notifications.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_MSGFILTER = 0x0700;

// Window relations for CWnd::GetWindow.
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_CHILD = 5;

// Icon sizes for CWnd::SetIcon.
inline constexpr BOOL ICON_SMALL = FALSE;
inline constexpr BOOL ICON_BIG = TRUE;

// System metrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
