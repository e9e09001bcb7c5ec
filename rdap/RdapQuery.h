#pragma once

#include <optional>
#include <string>

// What an RDAP look-up asks for, as the path under a service's base URL says.
enum class RdapQueryKind { Domain, Ip, Autnum };

struct RdapQuery {
    RdapQueryKind kind;
    std::string key;   // the A-label domain, the address or prefix, or the AS number's digits
    std::string path;  // "domain/xn--bcher-kva.de", "ip/192.0.2.0/24", "autnum/64496"
};

// What the query field holds, as an RDAP look-up: a domain name (converted to
// its A-label form), an IPv4 or IPv6 address or prefix, or an AS number
// ("AS64496" or "64496"). Nothing for any other text.
std::optional<RdapQuery> ClassifyRdapQuery(const std::string& typed);
