#pragma once

#include "platform/ui/MenuFlags.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

class QWidget;

inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MAXIMIZE = 0xF030;

// The window menu of a top-level window. The window manager draws it; the
// items stand for what the window offers, so taking an item away takes the
// offer away: without Size the window keeps a fixed size, without Maximize
// it has no maximise button.
class PLATFORM_UI_API CSystemMenu {
public:
    explicit CSystemMenu(QWidget* window);

    // Only items located by command (MF_BYCOMMAND). Replacing SC_SIZE or
    // SC_MAXIMIZE by a grayed item with command 0 removes that offer.
    // FALSE for any other item.
    BOOL ModifyMenu(UINT position, UINT flags, UINT newItemId = 0, const char* newItem = nullptr);

private:
    QWidget* m_window;
};
