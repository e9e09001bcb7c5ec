/*
 * Lays out the main dialog as constant data: shared style sets, then the item table, then the
 * template that ties the table to the window's size, caption and font. The accessor hands that
 * template out by reference. Item positions count from the dialog's own corner, also for items
 * drawn inside a frame, so moving a frame means moving its contents too.
 */
#include "resources/ResourceIds.h"
#include "resources/VantrelResources.h"

#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
// BS_LEFTTEXT puts the text left of the circle, so the buttons are lined up by their right edges:
// 26 + 31 for ".com" and 16 + 41 for ".ac - .za" both give 57. WS_GROUP on each button starts a
// new group, so the automatic unchecking within a group does not reach the other buttons. They
// start disabled and take no clicks until enabled.
constexpr DWORD kGroupRadio = kVisibleChild | WS_DISABLED | WS_GROUP | BS_AUTORADIOBUTTON | BS_LEFTTEXT;
// Starts greyed and is skipped by the Tab key until enabled, although it has WS_TABSTOP.
constexpr DWORD kDisabledPush = kVisibleChild | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON;
// A group box only draws a border and caption; the items within it are its siblings, not its
// children.
constexpr DWORD kFrame = kVisibleChild | BS_GROUPBOX;
// SS_LEFT is zero and only spells out the alignment; WS_GROUP ends the group of the item before.
constexpr DWORD kLabel = kVisibleChild | WS_GROUP | SS_LEFT;

// Main dialog 102, in template order (creation and tab order).
constexpr DialogItemTemplate kItems[] = {
    {IDC_QUERY, "EDIT", "", kVisibleChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 39, 134, 87, 14, "Query:"},
    {IDC_RAD_COM, "BUTTON", ".com", kGroupRadio, 26, 14, 31, 10},
    {IDC_RAD_EDU, "BUTTON", ".edu", kGroupRadio, 27, 27, 30, 10},
    {IDC_RAD_GOV, "BUTTON", ".gov", kGroupRadio, 27, 40, 30, 10},
    {IDC_RAD_ORG, "BUTTON", ".org", kGroupRadio, 29, 53, 28, 10},
    {IDC_RAD_NET, "BUTTON", ".net", kGroupRadio, 29, 66, 28, 10},
    {IDC_RAD_MIL, "BUTTON", ".mil", kGroupRadio, 31, 79, 26, 10},
    {IDC_RAD_AZ, "BUTTON", ".ac - .za", kGroupRadio, 16, 92, 41, 10},
    {IDC_RAD_RDAP, "BUTTON", "RDAP", kGroupRadio, 27, 105, 30, 10},
    {IDC_TIMEOUT, "EDIT", "", kVisibleChild | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 262, 134, 29, 14,
     "Timeout"},
    {IDC_SERVER_LIST, "LISTBOX", "",
     kVisibleChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 67, 14, 122,
     88, "Whois Servers"},
    {IDC_TOOLTIPS, "BUTTON", "&Tooltips", kVisibleChild | WS_TABSTOP | BS_AUTOCHECKBOX, 308, 136, 41, 10},
    {IDC_ABOUT, "BUTTON", "&About", kDisabledPush, 361, 135, 28, 12},
    {IDC_EXIT, "BUTTON", "&Exit", kDisabledPush, 395, 135, 28, 12},
    {-1, "BUTTON", "Whois Servers", kFrame, 8, 2, 190, 122},
    {IDC_QUERY_LABEL, "STATIC", "Query:", kVisibleChild | WS_GROUP | SS_RIGHT | SS_CENTERIMAGE, 16, 134, 22, 14},
    {IDC_QUERY_FRAME, "BUTTON", "Query", kFrame, 8, 124, 126, 30},
    {IDC_RESULT_FRAME, "BUTTON", "Result", kFrame, 200, 2, 268, 122},
    {IDC_RESULT, "RICHEDIT", "",
     kVisibleChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
         ES_AUTOHSCROLL,
     206, 14, 256, 100, "Result"},
    {-1, "STATIC", "Servers available:", kLabel, 69, 105, 57, 8},
    {IDC_SERVER_COUNT, "STATIC", "", kLabel, 132, 105, 23, 8, "Servers available:"},
    {IDC_BYTES_LABEL, "STATIC", "Bytes received:", kLabel, 143, 137, 50, 8},
    {IDC_BYTES_RECEIVED, "STATIC", "", kLabel, 196, 137, 52, 8, "Bytes received:"},
    {IDC_BYTES_FRAME, "BUTTON", "", kFrame, 136, 124, 116, 30},
    {IDC_BUTTONS_FRAME, "BUTTON", "", kFrame, 356, 124, 72, 30},
    {IDC_TIMEOUT_FRAME, "BUTTON", "Timeout", kFrame, 254, 124, 46, 30},
    {IDC_TOOLTIPS_FRAME, "BUTTON", "", kFrame, 302, 124, 52, 30},
    {-1, "STATIC", "128", kVisibleChild | SS_ICON, 447, 129, 20, 20, "Vantrel"},
};

// WS_EX_APPWINDOW gives the window a taskbar button, and WS_MINIMIZEBOX needs WS_SYSMENU beside
// it. The width of 475 leaves 7 units right of the result frame, which ends at 200 + 268 = 468.
constexpr DialogTemplate kTemplate = {
    IDD_QUERY_DIALOG,
    "Vantrel",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    0,
    0,
    475,
    157,
    "MS Sans Serif",
    8,
    kItems,
};

}  // namespace

const DialogTemplate& QueryDialogTemplate() { return kTemplate; }
