#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <span>

// The program's resources as data: dialog templates, strings, icons and menus,
// found by their IDs. The program hands its resource module to the platform
// once, before the first window opens (AfxSetResourceModule).

// One control of a dialog template. Position and size are dialog units of the
// template's font; the template order is the creation order and the tab order.
struct DialogItemTemplate {
    int id;                   // -1: the control has no ID
    const char* windowClass;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "RICHEDIT"
    const char* text;         // caption; for an SS_ICON static the icon's resource ID in decimal
    DWORD style;              // WS_*, BS_*, ES_*, SS_*, LBS_* (WindowStyles.h)
    short x;
    short y;
    short cx;
    short cy;
    // What a screen reader calls a control whose caption is not its own text
    // (a field named by a label or a frame; a static text reads its value after
    // it); nullptr: the caption, without '&'.
    const char* accessibleName = nullptr;
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;    // WS_*, DS_* (WindowStyles.h)
    DWORD exStyle;  // WS_EX_*
    short x;
    short y;
    short cx;
    short cy;
    const char* fontFace;  // mapped onto a sans font of the machine with the same role
    short pointSize;
    std::span<const DialogItemTemplate> items;
};

struct StringResource {
    UINT id;
    const char* text;
};

// An icon in several sizes; each image is a path in Qt's resource system.
struct IconResource {
    UINT id;
    std::span<const char* const> images;
};

// Menus are described by the menu code (Menu.h); the module only finds them.
struct MenuTemplate;
struct MenuResource {
    UINT id;
    const MenuTemplate* menu;
};

struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
    std::span<const MenuResource> menus;
};

// The module stays the caller's and must outlive every window.
PLATFORM_UI_API void AfxSetResourceModule(const ResourceModule* module);

// Null when the module has no such resource.
PLATFORM_UI_API const DialogTemplate* AfxFindDialogTemplate(UINT id);
PLATFORM_UI_API const MenuTemplate* AfxFindMenuTemplate(UINT id);

// The string with that ID; FALSE (text emptied) when there is none.
PLATFORM_UI_API BOOL AfxLoadString(UINT id, CString& text);

// The icon with that ID, loaded once; null when there is none.
PLATFORM_UI_API HICON AfxLoadIcon(UINT id);
