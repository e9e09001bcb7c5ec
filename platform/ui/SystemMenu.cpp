/*
 * Maps the removal of two window-menu items onto the Qt window itself; other requests change
 * nothing and return FALSE.
 */
#include "platform/ui/SystemMenu.h"

#include <QWidget>

CSystemMenu::CSystemMenu(QWidget* window) : m_window(window) {}

BOOL CSystemMenu::ModifyMenu(UINT position, UINT flags, UINT newItemId, const char*)
{
    const bool removesItem = flags == (MF_STRING | MF_BYCOMMAND | MF_GRAYED) && newItemId == 0;
    if (!removesItem) {
        return FALSE;
    }
    if (position == SC_MAXIMIZE) {
        // Qt hides a visible window when its flags change.
        m_window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        return TRUE;
    }
    if (position == SC_SIZE) {
        m_window->setFixedSize(m_window->size());
        return TRUE;
    }
    return FALSE;
}
