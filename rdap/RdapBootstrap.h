#pragma once

#include "rdap/BootstrapServices.h"
#include "rdap/RdapApi.h"
#include "rdap/RdapQuery.h"

#include <string>
#include <vector>

struct SupplementRow;

// The four IANA bootstrap registries (dns, ipv4, ipv6, asn), matched against
// a query to find the service that serves it. Only HTTPS base URLs count: a
// service that lists none is left out.
class RDAP_API RdapBootstrap {
public:
    // The installed registries, each found through the XDG data directories
    // (vantrel/rdap/dns.json, ...), the user's own copy before the system's,
    // and last beside the program (../share/vantrel/rdap). A file that is no
    // bootstrap registry is passed over for the next one, with one line on
    // standard error. The domain services of the supplement
    // (vantrel/rdap/supplement.tsv in the same folders, the first folder's
    // row of a TLD kept) join those of dns.json for the TLDs it lacks.
    static RdapBootstrap LoadInstalled();
    // Registries from their JSON texts; a text that is no bootstrap registry
    // leaves that registry empty.
    static RdapBootstrap FromJson(const std::string& dns, const std::string& ipv4, const std::string& ipv6,
                                  const std::string& asn);

    // The hosts of every base URL, each once, sorted.
    std::vector<std::string> Hosts() const;
    // The host of the service that serves the query, or "" when none does:
    // the longest matching label suffix for a domain, the longest matching
    // prefix for an address or prefix, the range that holds an AS number.
    std::string ServingHost(const RdapQuery& query) const;
    // The base URL (ending in "/") of the host that serves the query, or the
    // host's first base URL when none of its URLs does; "" for an unknown host.
    std::string BaseUrl(const std::string& host, const RdapQuery& query) const;

private:
    using Service = BootstrapService;
    using Registry = BootstrapServices;

    void AddSupplement(const std::vector<SupplementRow>& rows);
    const Registry& RegistryFor(const RdapQuery& query) const;
    // The services that serve the query, the best match first.
    std::vector<const Service*> Serving(const RdapQuery& query) const;

    Registry m_dns, m_ipv4, m_ipv6, m_asn;
};
