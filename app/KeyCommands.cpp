#include "app/QueryDlg.h"
#include "app/ServerGroups.h"

#include "platform/ui/KeyState.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>

namespace {

// The groups from the top of the window down, as the template places their buttons.
std::array<const ServerGroup*, kServerGroups.size()> GroupsOnScreen()
{
    std::array<const DialogItemTemplate*, kServerGroups.size()> buttons{};
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_QUERY_DIALOG);
    for (std::size_t i = 0; i < kServerGroups.size(); ++i) {
        const auto item = std::find_if(dialog->items.begin(), dialog->items.end(), [i](const DialogItemTemplate& row) {
            return row.id == kServerGroups[i].buttonId;
        });
        buttons[i] = &*item;
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](const DialogItemTemplate* a, const DialogItemTemplate* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::array<const ServerGroup*, kServerGroups.size()> groups{};
    std::transform(buttons.begin(), buttons.end(), groups.begin(), [](const DialogItemTemplate* item) {
        return &*std::find_if(kServerGroups.begin(), kServerGroups.end(),
                              [item](const ServerGroup& group) { return group.buttonId == item->id; });
    });
    return groups;
}

// The group a Ctrl+digit key chooses (Ctrl+1 the topmost); null for any other key.
const ServerGroup* GroupChosenBy(const UIMSG& message)
{
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || message.wParam < '1' ||
        message.wParam >= '1' + kServerGroups.size()) {
        return nullptr;
    }
    static const std::array<const ServerGroup*, kServerGroups.size()> onScreen = GroupsOnScreen();
    return onScreen[message.wParam - '1'];
}

}  // namespace

BOOL CQueryDlg::TranslateKeyCommand(const UIMSG& message)
{
    if (const ServerGroup* group = GroupChosenBy(message)) {
        // As a click: only an enabled button takes it.
        CButton& button = this->*group->button;
        if (button.IsWindowEnabled()) {
            button.SetCheck(BST_CHECKED);
            OnCmdMsg(group->buttonId, BN_CLICKED);
        }
        return TRUE;
    }
    const bool spaceInList = message.message == WM_KEYDOWN && message.wParam == VK_SPACE && message.hwnd != nullptr &&
                             message.hwnd->GetDlgCtrlID() == IDC_SERVER_LIST && GetKeyState(VK_CONTROL) >= 0 &&
                             GetKeyState(VK_SHIFT) >= 0;
    // With nothing selected, Space is the list's own: it selects the current item.
    if (spaceInList && m_lstServers.GetCurSel() != LB_ERR) {
        OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK);
        return TRUE;
    }
    return FALSE;
}
