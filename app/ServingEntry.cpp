#include "app/ServingEntry.h"

#include "app/ServerGroups.h"

#include "query/QueryAsSent.h"
#include "rdap/RdapQuery.h"

#include <algorithm>
#include <tuple>

namespace {

struct RegionService {
    const char* host;
    AddressRegion region;
};

// The regional registries' RDAP services as the bootstrap's IP and AS files
// name them: the service a file gives an address is its registry's region.
constexpr RegionService kRegionServices[] = {
    {"rdap.afrinic.net", AddressRegion::Afrinic}, {"rdap.apnic.net", AddressRegion::Apnic},
    {"rdap.arin.net", AddressRegion::Arin},       {"rdap.lacnic.net", AddressRegion::Lacnic},
    {"rdap.db.ripe.net", AddressRegion::RipeNcc},
};

AddressRegion RegionOfService(std::string_view host)
{
    for (const RegionService& service : kRegionServices) {
        if (host == service.host)
            return service.region;
    }
    return AddressRegion::None;
}

// How well an entry's purpose covers a domain name: the labels of its longest
// TLD or zone that is the name or a label suffix of it; 0 for none.
int DomainMatch(const BuiltInEntryStatus& entry, std::string_view name)
{
    int best = 0;
    for (std::string_view zone : entry.tlds) {
        if (name.ends_with(zone) || name == zone.substr(1))
            best = std::max(best, static_cast<int>(std::count(zone.begin(), zone.end(), '.')));
    }
    return best;
}

// How well an entry serves a query whose addresses or AS numbers are the
// region's (None for a domain name): higher is better, 0 not at all.
int Match(const BuiltInEntryStatus& entry, const RdapQuery& query, AddressRegion region)
{
    if (query.kind == RdapQueryKind::Domain)
        return DomainMatch(entry, query.key);
    return region != AddressRegion::None && entry.region == region ? 1 : 0;
}

int StatusRank(EntryStatus status)
{
    switch (status) {
    case EntryStatus::Listed: return 0;
    case EntryStatus::Replaced: return 1;
    case EntryStatus::Gone: return 2;
    case EntryStatus::Unlisted: break;
    }
    return 3;
}

}  // namespace

const BuiltInEntryStatus* EntryStatusOf(std::string_view host)
{
    const auto entries = BuiltInDirectoryStatus();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const BuiltInEntryStatus& candidate) { return host == candidate.host; });
    return entry == entries.end() ? nullptr : &*entry;
}

bool ServesRegions(std::string_view list)
{
    const auto entries = BuiltInDirectoryStatus();
    return std::any_of(entries.begin(), entries.end(), [&](const BuiltInEntryStatus& entry) {
        return list == entry.list && entry.region != AddressRegion::None;
    });
}

std::optional<int> ServingEntry(std::string_view list, const std::string& sent, const RdapBootstrap& bootstrap)
{
    const std::optional<RdapQuery> query = ClassifyRdapQuery(sent);
    if (!query)
        return std::nullopt;
    const AddressRegion region =
        query->kind == RdapQueryKind::Domain ? AddressRegion::None : RegionOfService(bootstrap.ServingHost(*query));
    const BuiltInEntryStatus* best = nullptr;
    int bestMatch = 0;
    // Better: a longer match, then a better status, then earlier in the list.
    const auto rank = [](int match, const BuiltInEntryStatus& entry) {
        return std::make_tuple(-match, StatusRank(entry.status), entry.index);
    };
    for (const BuiltInEntryStatus& entry : BuiltInDirectoryStatus()) {
        if (list != entry.list)
            continue;
        const int match = Match(entry, *query, region);
        if (match > 0 && (best == nullptr || rank(match, entry) < rank(bestMatch, *best))) {
            best = &entry;
            bestMatch = match;
        }
    }
    return best == nullptr ? std::nullopt : std::optional<int>(best->index);
}

void SelectServingDirectoryEntry(CQueryDlg& dialog, const ServerGroup& group)
{
    const std::optional<int> entry =
        ServingEntry(group.directory->list, QueryAsSent(dialog.m_strQuery).Bytes(), dialog.m_rdapBootstrap);
    dialog.m_lstServers.SetCurSel(entry.value_or(LB_ERR));
}
