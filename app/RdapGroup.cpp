#include "app/ServerGroups.h"

#include "query/QueryAsSent.h"
#include "rdap/RdapQuery.h"

#include <optional>
#include <string>

// The RDAP group: its list holds the hosts of the bootstrap data's services,
// and the service that serves the query is the one selected.

namespace {

int IndexOf(const CListBox& list, const std::string& host)
{
    CString text;
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetText(i, text);
        if (text.Bytes() == host)
            return i;
    }
    return LB_ERR;
}

}  // namespace

void FillRdapServices(CQueryDlg& dialog, const ServerGroup&)
{
    // The list and its selections come from the same data, read as the group
    // is shown, so files changed later cannot select a host the list lacks.
    dialog.m_rdapBootstrap = RdapBootstrap::LoadInstalled();
    for (const std::string& host : dialog.m_rdapBootstrap.Hosts())
        dialog.m_lstServers.AddString(CString(host));
    SelectServingRdapService(dialog);
}

void SelectServingRdapService(CQueryDlg& dialog)
{
    const std::optional<RdapQuery> query = ClassifyRdapQuery(QueryAsSent(dialog.m_strQuery).Bytes());
    const std::string host = query ? dialog.m_rdapBootstrap.ServingHost(*query) : std::string();
    dialog.m_lstServers.SetCurSel(host.empty() ? LB_ERR : IndexOf(dialog.m_lstServers, host));
}
