/*
 * Lays out the About box as constant data: a table of items that the dialog template names, handed
 * out by reference through one accessor.
 */
#include "resources/ResourceIds.h"
#include "resources/VantrelResources.h"

#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
// SS_CENTER also wraps at word ends, which lets the long sentence, 18 units high, run over two
// lines.
constexpr DWORD kCentredText = kVisibleChild | SS_CENTER;
constexpr DWORD kFrame = kVisibleChild | BS_GROUPBOX;
// With SS_ICON the item's text names an icon resource and is not shown; "128" has to match
// IDR_MAINFRAME.
constexpr DWORD kIcon = kVisibleChild | SS_ICON;

// About box 133, in template order.
constexpr DialogItemTemplate kItems[] = {
    {-1, "STATIC", "", kCentredText, 23, 16, 224, 10},
    {-1, "BUTTON", "", kFrame, 9, 6, 245, 138},
    {-1, "STATIC", "any amount of money", kCentredText, 88, 57, 88, 8},
    {-1, "BUTTON", "", kFrame, 80, 50, 103, 85},
    {-1, "STATIC", "to the account below", kCentredText, 97, 67, 68, 8},
    {IDC_ACCOUNT, "EDIT", "", kVisibleChild | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_READONLY, 105, 79, 53, 14,
     "Donation account"},
    {-1, "STATIC", "If you find it useful, please feel free to support the project by transferring", kCentredText, 37,
     33, 188, 18},
    {-1, "STATIC", "128", kIcon, 54, 64, 20, 20, "Vantrel"},
    {-1, "STATIC", "128", kIcon, 189, 64, 20, 20, "Vantrel"},
    {IDC_ABOUT_OK, "BUTTON", "&Ok", kVisibleChild | WS_TABSTOP | BS_PUSHBUTTON, 105, 114, 53, 14},
    {-1, "STATIC", VANTREL_DONATION_BANK, kCentredText, 93, 98, 78, 8},
};

// DS_CENTER places the box, so the zero position is not used. Sizes are in dialog units, which
// scale with the font named here.
constexpr DialogTemplate kTemplate = {
    IDD_ABOUTBOX,
    "",
    WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_SYSMODAL,
    0,
    0,
    0,
    263,
    154,
    "MS Sans Serif",
    8,
    kItems,
};

}  // namespace

const DialogTemplate& AboutDialogTemplate() { return kTemplate; }
