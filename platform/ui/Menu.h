#pragma once

#include "platform/core/CString.h"
#include "platform/ui/MenuFlags.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <span>
#include <vector>

// A menu resource as data: a bar of popups, each a list of command items.
// The resource module (Resources.h) finds it by its ID.
struct MenuItemTemplate {
    const char* text;  // '&' marks the mnemonic
    UINT command;
};

struct MenuPopupTemplate {
    const char* caption;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    std::span<const MenuPopupTemplate> popups;
};

// The pointer's position in screen coordinates, where a popup menu opens.
PLATFORM_UI_API BOOL GetCursorPos(POINT* point);

// Items can be chosen with either mouse button; the menu's top-left corner sits at the point.
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// A menu loaded from a resource. A submenu belongs to the menu it came from.
class PLATFORM_UI_API CMenu {
public:
    // From the program's resource module; FALSE when it has no such menu.
    BOOL LoadMenu(UINT resourceId);
    CMenu* GetSubMenu(int position);
    // Adds a command item (MF_STRING) after the popup's items, for as long as
    // the loaded menu lasts; FALSE for other kinds of item or a menu not loaded.
    BOOL AppendMenu(UINT flags, UINT command, const CString& text);
    // Shows a popup at screen point x, y until it closes; a chosen item's command
    // then reaches the owner's message table.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) const;
    BOOL DestroyMenu();

private:
    struct AppendedItem {
        CString text;
        UINT command;
    };

    const MenuPopupTemplate* m_popup = nullptr;
    std::vector<AppendedItem> m_appended;
    std::vector<CMenu> m_subMenus;
};
