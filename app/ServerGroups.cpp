#include "app/ServerGroups.h"

#include "app/ServingEntry.h"
#include "platform/ui/DataExchange.h"

#include <string>
#include <utility>

void FillFromDirectory(CQueryDlg& dialog, const ServerGroup& group)
{
    // A fresh directory per click, so a repeated click never doubles the list.
    CServers servers;
    (servers.*group.directory->fill)();
    for (const ServerGroup& other : kServerGroups) {
        if (&other != &group && other.directory) {
            (servers.*other.directory->empty)();
        }
    }
    const CStringArray& hosts = servers.*group.directory->hosts;
    for (int i = 0; i < hosts.GetSize(); ++i) {
        dialog.m_lstServers.AddString(hosts[i]);
    }
    // Addresses and AS numbers find their registry in the bootstrap data,
    // read as the group is shown, as the RDAP group reads it.
    if (ServesRegions(group.directory->list)) {
        dialog.m_rdapBootstrap = RdapBootstrap::LoadInstalled();
    }
    SelectServingDirectoryEntry(dialog, group);
}

template <size_t Row>
void CQueryDlg::OnServerGroup()
{
    ShowServerGroup(kServerGroups[Row]);
}

const AFX_MSGMAP* CQueryDlg::ServerGroupMessageMap()
{
    // A click on a group button runs the handler of its row.
    static const auto entries = []<size_t... Row>(std::index_sequence<Row...>)
    {
        return std::array<AFX_MSGMAP_ENTRY, sizeof...(Row) + 1>{{
            {WM_COMMAND, BN_CLICKED, kServerGroups[Row].buttonId,
             static_cast<void (CWnd::*)()>(&CQueryDlg::OnServerGroup<Row>), nullptr, nullptr}...,
            {0, 0, 0, nullptr, nullptr, nullptr},
        }};
    }
    (std::make_index_sequence<kServerGroups.size()>());
    static const AFX_MSGMAP messageMap = {CDialog::GetThisMessageMap(), entries.data()};
    return &messageMap;
}

void CQueryDlg::ExchangeServerGroupButtons(CDataExchange* dx)
{
    for (const ServerGroup& group : kServerGroups) {
        DDX_Control(dx, group.buttonId, this->*group.button);
    }
}

void CQueryDlg::ShowServerGroup(const ServerGroup& shown)
{
    m_lstServers.ResetContent();
    for (const ServerGroup& other : kServerGroups) {
        if (&other != &shown) {
            (this->*other.button).SetCheck(BST_UNCHECKED);
        }
    }
    shown.fill(*this, shown);
    // The list's own count: what it really holds.
    m_strServerCount = CString(std::to_string(m_lstServers.GetCount()));
    UpdateData(FALSE);
}

void CQueryDlg::OnChangeQuery()
{
    // A failing field reports itself; the query text has been read before it.
    UpdateData(TRUE);
    const BOOL enable = m_strQuery.IsEmpty() ? FALSE : TRUE;
    // Enabled only while the query field holds text: the groups, then the list.
    for (const ServerGroup& group : kServerGroups) {
        GetDlgItem(group.buttonId)->EnableWindow(enable);
    }
    GetDlgItem(IDC_SERVER_LIST)->EnableWindow(enable);
    for (const ServerGroup& group : kServerGroups) {
        if ((this->*group.button).GetCheck() == BST_CHECKED) {
            group.select(*this, group);
        }
    }
}
