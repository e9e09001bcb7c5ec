/*
 * Picks the RDAP servers for a query from four registries, for domains, IPv4, IPv6 and AS numbers.
 * Every entry of the fitting registry is scored against the query, a higher score meaning a more
 * specific match, and the services are ranked by their best score. ServingHost takes the top of
 * that ranking, while BaseUrl searches it for a given host before it turns to all the registries.
 * Hosts are compared as HostOf writes them, so a port is part of the host.
 */
#include "rdap/RdapBootstrap.h"

#include "platform/core/AsciiCase.h"

#include "rdap/AsnRange.h"
#include "rdap/BootstrapFiles.h"
#include "rdap/IpPrefix.h"
#include "rdap/SupplementTable.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kHttps = "https://";

// The URL's host with its port, if it names one, in lower case.
std::string HostOf(std::string_view url)
{
    // The URL must begin with the https scheme in any letter case, as it is cut off by length
    // alone; substr throws on a URL shorter than that.
    std::string_view authority = url.substr(kHttps.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return AsciiLowered(authority);
}

// How well a dns entry matches a name: the number of its labels when it is a
// label suffix of the name, otherwise nothing.
std::optional<int> DomainMatch(std::string_view name, std::string_view entry)
{
    if (entry.empty()) {
        return std::nullopt;
    }
    // The dot keeps "com" from matching "telecom". The index cannot run below zero: a name as long
    // as the entry that ends with it equals it, and the first test has taken that case.
    const bool suffix = name == entry || (name.ends_with(entry) && name[name.size() - entry.size() - 1] == '.');
    if (!suffix) {
        return std::nullopt;
    }
    // For "a.co.uk" the entry "uk" scores 1 and "co.uk" 2, so the longer suffix wins. Names are
    // compared exactly, so the query's must be in lower case like the entries.
    return static_cast<int>(std::count(entry.begin(), entry.end(), '.')) + 1;
}

// How well an address entry matches: its prefix length when it holds the query.
std::optional<int> PrefixMatch(const IpPrefix& query, std::string_view entry)
{
    // An entry that does not parse counts as no match, and one narrower than the queried prefix
    // does not hold it.
    const auto prefix = ParseIpPrefix(entry);
    if (!prefix || !prefix->Contains(query)) {
        return std::nullopt;
    }
    return prefix->length;
}

// How well an asn entry ("lo-hi" or one number) matches: the narrower the
// range that holds the number, the better.
std::optional<int> RangeMatch(std::uint64_t number, std::string_view entry)
{
    const auto range = ParseAsnRange(entry);
    if (!range || number < range->low || number > range->high) {
        return std::nullopt;
    }
    // Widths reach 2^32, past an int: the negated log of the width orders alike.
    int bits = 0;
    // A range of one number has width 0 and scores 0, the best there is; 64512-65534 has width
    // 1022, which takes 10 bits and scores -10. The check above ensures low is not past high, so
    // the subtraction cannot wrap.
    for (std::uint64_t width = range->high - range->low; width > 0; width >>= 1) {
        ++bits;
    }
    return -bits;
}

}  // namespace

// A supplement row serves its TLD only where dns.json names it nowhere:
// IANA's entry wins.
void RdapBootstrap::AddSupplement(const std::vector<SupplementRow>& rows)
{
    // Gathered before any row is added, so several rows for one TLD would all be kept. The names
    // are compared whole: "co.uk" in dns.json does not keep out a row for "uk".
    std::set<std::string, std::less<>> named;
    for (const Service& service : m_dns) {
        named.insert(service.entries.begin(), service.entries.end());
    }
    for (const SupplementRow& row : rows) {
        if (!named.contains(row.tld)) {
            m_dns.push_back(Service{{row.tld}, {row.baseUrl}});
        }
    }
}

RdapBootstrap RdapBootstrap::LoadInstalled()
{
    const auto folders = BootstrapFolders();
    RdapBootstrap bootstrap;
    const auto load = [&folders](const char* name) {
        std::optional<InstalledRegistry> installed = LoadInstalledRegistry(folders, name);
        // A registry that could not be loaded is left empty, so its queries find no service while
        // the other three still work.
        return installed ? std::move(installed->services) : Registry();
    };
    bootstrap.m_dns = load("dns.json");
    bootstrap.m_ipv4 = load("ipv4.json");
    bootstrap.m_ipv6 = load("ipv6.json");
    bootstrap.m_asn = load("asn.json");
    // Has to follow the loading of dns.json: the rows are checked against m_dns and appended to
    // it.
    bootstrap.AddSupplement(LoadSupplement(folders));
    return bootstrap;
}

// A text that fails to parse leaves its registry empty, and the reason is dropped. No supplement
// is added here, so the result depends on the four texts alone.
RdapBootstrap RdapBootstrap::FromJson(const std::string& dns, const std::string& ipv4, const std::string& ipv6,
                                      const std::string& asn)
{
    std::string fault;
    RdapBootstrap bootstrap;
    bootstrap.m_dns = ParseBootstrapServices(dns, fault);
    bootstrap.m_ipv4 = ParseBootstrapServices(ipv4, fault);
    bootstrap.m_ipv6 = ParseBootstrapServices(ipv6, fault);
    bootstrap.m_asn = ParseBootstrapServices(asn, fault);
    return bootstrap;
}

std::vector<std::string> RdapBootstrap::Hosts() const
{
    std::vector<std::string> hosts;
    for (const Registry* registry : {&m_dns, &m_ipv4, &m_ipv6, &m_asn}) {
        for (const Service& service : *registry) {
            for (const std::string& url : service.urls) {
                hosts.push_back(HostOf(url));
            }
        }
    }
    // Sorted first because unique removes only neighbouring duplicates.
    std::sort(hosts.begin(), hosts.end());
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    return hosts;
}

const RdapBootstrap::Registry& RdapBootstrap::RegistryFor(const RdapQuery& query) const
{
    switch (query.kind) {
    case RdapQueryKind::Domain: return m_dns;
    case RdapQueryKind::Autnum: return m_asn;
    case RdapQueryKind::Ip: break;
    }
    // The colon tells the family even when the key carries a prefix length.
    return query.key.find(':') != std::string::npos ? m_ipv6 : m_ipv4;
}

// The pointers lead into this object's registries, so they hold only while it lives and its
// registries stay unchanged.
std::vector<const RdapBootstrap::Service*> RdapBootstrap::Serving(const RdapQuery& query) const
{
    // A key that does not parse leaves this or the number below empty, so nothing matches and the
    // result is empty.
    const auto prefix = query.kind == RdapQueryKind::Ip ? ParseIpPrefix(query.key) : std::nullopt;
    const auto number = query.kind == RdapQueryKind::Autnum ? AsNumberOf(query.key) : std::nullopt;
    const auto match = [&](std::string_view entry) -> std::optional<int> {
        switch (query.kind) {
        case RdapQueryKind::Domain: return DomainMatch(query.key, entry);
        case RdapQueryKind::Ip: return prefix ? PrefixMatch(*prefix, entry) : std::nullopt;
        case RdapQueryKind::Autnum: return number ? RangeMatch(*number, entry) : std::nullopt;
        }
        return std::nullopt;
    };

    std::vector<std::pair<int, const Service*>> matches;
    for (const Service& service : RegistryFor(query)) {
        // The best entry speaks for the whole service, so a service with several matching entries
        // is listed once.
        std::optional<int> best;
        for (const std::string& entry : service.entries) {
            const auto quality = match(entry);
            if (quality && (!best || *quality > *best)) {
                best = quality;
            }
        }
        if (best) {
            matches.emplace_back(*best, &service);
        }
    }
    // Stable, so services with equal scores keep their registry order and the same query gives the
    // same first choice.
    std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const Service*> serving;
    for (const auto& [quality, service] : matches) {
        serving.push_back(service);
    }
    return serving;
}

std::string RdapBootstrap::ServingHost(const RdapQuery& query) const
{
    const auto serving = Serving(query);
    // Relies on every service having at least one URL, as front on an empty list is undefined.
    return serving.empty() ? std::string() : HostOf(serving.front()->urls.front());
}

std::string RdapBootstrap::BaseUrl(const std::string& host, const RdapQuery& query) const
{
    // The host must carry the port if the base URL names one, in the form Hosts returns.
    const std::string wanted = AsciiLowered(host);
    const auto urlAt = [&wanted](const Service& service) -> const std::string* {
        const auto url = std::find_if(service.urls.begin(), service.urls.end(),
                                      [&wanted](const std::string& base) { return HostOf(base) == wanted; });
        return url == service.urls.end() ? nullptr : &*url;
    };
    // Services that match the query come first, so a host with different base URLs for several
    // services gives the one meant for this query.
    for (const Service* service : Serving(query)) {
        if (const std::string* url = urlAt(*service)) {
            return *url;
        }
    }
    // A host that does not serve the query can still be asked: the first URL with that host is
    // taken, in the order dns, ipv4, ipv6, asn.
    for (const Registry* registry : {&m_dns, &m_ipv4, &m_ipv6, &m_asn}) {
        for (const Service& service : *registry) {
            if (const std::string* url = urlAt(service)) {
                return *url;
            }
        }
    }
    // Empty when no registry knows the host.
    return {};
}
