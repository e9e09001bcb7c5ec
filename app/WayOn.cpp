#include "app/WayOn.h"

#include "app/QueryDlg.h"
#include "app/ServingEntry.h"

#include "query/QueryAsSent.h"
#include "rdap/RdapQuery.h"

#include <optional>
#include <string>

// The way on from a server that is gone: what public server tables say of
// its purpose, and the host that serves it now.

namespace {

// The purpose in words: ".am", ".ac.za and .co.za", ".com, .net and .org",
// or a regional registry's addresses and AS numbers.
std::string PurposeText(const BuiltInEntryStatus& entry)
{
    if (entry.region != AddressRegion::None)
        return std::string("the IP addresses and AS numbers of the ") + RegionName(entry.region) + " region";
    std::string text;
    for (std::size_t i = 0; i < entry.tlds.size(); ++i) {
        if (i > 0)
            text += i + 1 == entry.tlds.size() ? " and " : ", ";
        text += entry.tlds[i];
    }
    return text;
}

bool IsPlural(const BuiltInEntryStatus& entry) { return entry.region != AddressRegion::None || entry.tlds.size() > 1; }

std::string ReplacedNote(const BuiltInEntryStatus& entry)
{
    return std::string(entry.host) + " is no longer the WHOIS server for " + PurposeText(entry) +
           "; public server tables name " + entry.successor + ".";
}

// A gone server's line, and the RDAP service that serves the query, when the
// bootstrap data give one.
std::string GoneNote(const BuiltInEntryStatus& entry, const CString& query)
{
    const std::string purpose = PurposeText(entry);
    std::string note = std::string(entry.host) + " is no longer the WHOIS server for " + purpose + ", and " + purpose +
                       (IsPlural(entry) ? " have" : " has") + " no WHOIS server any more.";
    const std::optional<RdapQuery> rdapQuery = ClassifyRdapQuery(QueryAsSent(query).Bytes());
    const std::string service = rdapQuery ? RdapBootstrap::LoadInstalled().ServingHost(*rdapQuery) : std::string();
    if (!service.empty())
        note += " The RDAP service " + service + " serves " + query.Bytes() + "; the RDAP group reaches it.";
    return note;
}

}  // namespace

void ShowWayOn(CQueryDlg& dialog)
{
    dialog.m_strSuccessor.Empty();
    // A reply, even a part of one, shows as the session left it.
    if (dialog.m_ctlResult.GetWindowTextLength() != 0)
        return;
    const BuiltInEntryStatus* entry = EntryStatusOf(dialog.m_strServer.Bytes());
    if (entry == nullptr)
        return;
    if (entry->status == EntryStatus::Replaced) {
        dialog.m_ctlResult.ShowNote(CString(ReplacedNote(*entry)));
        dialog.m_strSuccessor = CString(entry->successor);
    } else if (entry->status == EntryStatus::Gone) {
        dialog.m_ctlResult.ShowNote(CString(GoneNote(*entry, dialog.m_strQuery)));
    } else {
        return;
    }
    // The view takes the right-click that offers the successor.
    dialog.m_ctlResult.EnableWindow(TRUE);
}

void CQueryDlg::OnQuerySuccessor()
{
    // Copied: the session forgets the way on of the failure it replaces.
    const CString host = m_strSuccessor;
    RunQuerySession(&host);
}
