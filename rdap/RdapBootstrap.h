#pragma once

#include "rdap/RdapQuery.h"

#include <string>
#include <vector>

// The four IANA bootstrap registries (dns, ipv4, ipv6, asn), matched against
// a query to find the service that serves it.
class RdapBootstrap {
public:
    // The installed registries, each found through the XDG data directories
    // (vantrel/rdap/dns.json, ...): the user's own copy before the system's.
    static RdapBootstrap LoadInstalled();
    // Registries from their JSON texts; a text that is no bootstrap registry
    // leaves that registry empty.
    static RdapBootstrap FromJson(const std::string& dns, const std::string& ipv4, const std::string& ipv6,
                                  const std::string& asn);

    // The hosts of every base URL, each once, sorted.
    std::vector<std::string> Hosts() const;
    // The host of the service that serves the query, or "" when none does.
    std::string ServingHost(const RdapQuery& query) const;
    // The base URL (ending in "/") of the host that serves the query, or the
    // host's first base URL when none of its URLs does; "" for an unknown host.
    std::string BaseUrl(const std::string& host, const RdapQuery& query) const;

private:
    struct Service {
        std::vector<std::string> entries;
        std::vector<std::string> urls;
    };
    std::vector<Service> m_dns, m_ipv4, m_ipv6, m_asn;
};
