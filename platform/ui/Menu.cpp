/*
 * Builds popup menus from resource templates and passes the chosen command to the owner window.
 * LoadMenu makes one submenu for each popup of the template; those submenus, reached through
 * GetSubMenu, carry the items and can be extended and shown. TrackPopupMenu builds a fresh QMenu
 * each time, template items first, then the appended ones.
 */
#include "platform/ui/Menu.h"

#include "platform/text/TextCodec.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QString>
#include <QTimer>

BOOL GetCursorPos(POINT* point)
{
    const QPoint position = QCursor::pos();
    point->x = position.x();
    point->y = position.y();
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    const MenuTemplate* menu = AfxFindMenuTemplate(resourceId);
    if (!menu)
        return FALSE;
    m_subMenus.assign(menu->popups.size(), CMenu());
    // Only a pointer into the template is kept, so the template must outlive the menu.
    for (size_t i = 0; i < menu->popups.size(); ++i)
        m_subMenus[i].m_popup = &menu->popups[i];
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position)
{
    if (position < 0 || static_cast<size_t>(position) >= m_subMenus.size())
        return nullptr;
    // The pointer lasts until the next LoadMenu or DestroyMenu, which refill or clear the vector.
    return &m_subMenus[static_cast<size_t>(position)];
}

BOOL CMenu::AppendMenu(UINT flags, UINT command, const CString& text)
{
    if (flags != MF_STRING || !m_popup)
        return FALSE;
    m_appended.push_back({text, command});
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT /*flags*/, int x, int y, CWnd* owner) const
{
    if (!m_popup || !owner)
        return FALSE;
    QMenu popup(owner->Widget());
    for (const MenuItemTemplate& item : m_popup->items)
        popup.addAction(QString::fromLocal8Bit(item.text))->setData(item.command);
    for (const AppendedItem& item : m_appended)
        popup.addAction(TextFromBytes(item.text))->setData(item.command);
    const QAction* chosen = popup.exec(QPoint(x, y));
    if (chosen) {
        // The command arrives once the tracking call has returned, as a posted message does.
        const UINT command = chosen->data().toUInt();
        // With the widget as context, the call is dropped if the widget is destroyed first.
        QTimer::singleShot(0, owner->Widget(), [owner, command] { owner->OnCmdMsg(command, 0); });
    }
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    m_subMenus.clear();
    return TRUE;
}
