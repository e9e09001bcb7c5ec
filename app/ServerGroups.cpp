#include "app/QueryDlg.h"

#include "resources/ResourceIds.h"
#include "servers/Servers.h"

#include <array>
#include <string>

namespace {

// One server group: its button, its list in the directory and the list's
// operations, in the order of the directory's Empty operations.
struct GroupEntry {
    CButton CQueryDlg::*button;
    void (CServers::*fill)();
    void (CServers::*empty)();
    CStringArray CServers::*hosts;
};

constexpr std::array<GroupEntry, 7> kGroups = {{
    {&CQueryDlg::m_radAz, &CServers::FillAz, &CServers::EmptyAz, &CServers::m_arAz},
    {&CQueryDlg::m_radCom, &CServers::FillCom, &CServers::EmptyCom, &CServers::m_arCom},
    {&CQueryDlg::m_radEdu, &CServers::FillEdu, &CServers::EmptyEdu, &CServers::m_arEdu},
    {&CQueryDlg::m_radGov, &CServers::FillGov, &CServers::EmptyGov, &CServers::m_arGov},
    {&CQueryDlg::m_radMil, &CServers::FillMil, &CServers::EmptyMil, &CServers::m_arMil},
    {&CQueryDlg::m_radNet, &CServers::FillNet, &CServers::EmptyNet, &CServers::m_arNet},
    {&CQueryDlg::m_radOrg, &CServers::FillOrg, &CServers::EmptyOrg, &CServers::m_arOrg},
}};

// Enabled only while the query field holds text, in this order.
constexpr std::array<int, 8> kQueryDependentControls = {
    IDC_RAD_AZ, IDC_RAD_COM, IDC_RAD_EDU, IDC_RAD_GOV, IDC_RAD_NET, IDC_RAD_ORG, IDC_RAD_MIL, IDC_SERVER_LIST,
};

}  // namespace

void CQueryDlg::OnRadAz() { ShowServerGroup(ServerGroup::Az); }
void CQueryDlg::OnRadCom() { ShowServerGroup(ServerGroup::Com); }
void CQueryDlg::OnRadEdu() { ShowServerGroup(ServerGroup::Edu); }
void CQueryDlg::OnRadGov() { ShowServerGroup(ServerGroup::Gov); }
void CQueryDlg::OnRadMil() { ShowServerGroup(ServerGroup::Mil); }
void CQueryDlg::OnRadNet() { ShowServerGroup(ServerGroup::Net); }
void CQueryDlg::OnRadOrg() { ShowServerGroup(ServerGroup::Org); }

void CQueryDlg::ShowServerGroup(ServerGroup group)
{
    const GroupEntry& shown = kGroups[static_cast<size_t>(group)];
    // A fresh directory per click, so a repeated click never doubles the list.
    CServers servers;
    (servers.*shown.fill)();
    m_lstServers.ResetContent();
    for (const GroupEntry& other : kGroups) {
        if (&other != &shown) {
            (this->*other.button).SetCheck(BST_UNCHECKED);
        }
    }
    for (const GroupEntry& other : kGroups) {
        if (&other != &shown) {
            (servers.*other.empty)();
        }
    }
    const CStringArray& hosts = servers.*shown.hosts;
    for (int i = 0; i < hosts.GetSize(); ++i) {
        m_lstServers.AddString(hosts[i]);
    }
    // The list's own count: what it really holds.
    m_strServerCount = CString(std::to_string(m_lstServers.GetCount()));
    UpdateData(FALSE);
}

void CQueryDlg::OnChangeQuery()
{
    // A failing field reports itself; the query text has been read before it.
    UpdateData(TRUE);
    const BOOL enable = m_strQuery.IsEmpty() ? FALSE : TRUE;
    for (const int id : kQueryDependentControls) {
        GetDlgItem(id)->EnableWindow(enable);
    }
}
