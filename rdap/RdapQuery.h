#pragma once

#include "rdap/RdapApi.h"

#include <optional>
#include <string>

// What an RDAP look-up asks for, as the path under a service's base URL says.
enum class RdapQueryKind { Domain, Ip, Autnum };

struct RdapQuery {
    RdapQueryKind kind;
    std::string key;   // the A-label domain, the address or prefix, or the AS number's digits
    std::string path;  // "domain/xn--bcher-kva.de", "ip/192.0.2.0/24", "autnum/64496"
};

// The query as it is sent (after the program's IDN conversion, so a domain
// name comes in its A-label form), as an RDAP look-up: a domain name of two
// labels or more, an IPv4 or IPv6 address or prefix, or an AS number
// ("AS64496" or "64496"). Keys come normalised as RDAP servers expect them:
// names in lower case without a final dot, IPv6 in its RFC 5952 form,
// prefixes without host bits, AS numbers without leading zeros. Nothing for
// any other text.
RDAP_API std::optional<RdapQuery> ClassifyRdapQuery(const std::string& sent);
