/*
 * Builds the registry texts from which the matching tests load an RdapBootstrap, with overlapping
 * entries so that the choice of service shows in the host or base URL.
 */
#pragma once

#include <string>

// Small bootstrap registries in the RFC 9224 form for the matching tests.
namespace bootstrap_registries {

inline std::string Registry(const std::string& services)
{
    return R"({"description": "test", "publication": "2024-01-01T00:00:00Z", "version": "1.0", "services": [)" +
           services + "]}";
}

// The entries "uk" and "co.uk" share a host and differ in path, so only the base URL tells which
// suffix matched.
inline const std::string kDns = Registry(R"(
    [["com", "net"], ["https://rdap.a.test/"]],
    [["uk"], ["https://rdap.b.test/uk/", "http://rdap.b.test/uk/"]],
    [["co.uk"], ["https://rdap.b.test/couk/"]],
    [["kg"], ["http://rdap.plain.test/"]],
    [["xyz"], ["https://rdap.shared.test/xyz/"]],
    [["ART"], ["https://RDAP.Shared.test/art"]],
    [["example"], ["http://rdap.c.test/", "https://rdap.c.test:8443/rdap/"]])");

// The second service's /24 lies inside the first's /8, so the longer prefix must win over the
// earlier place.
inline const std::string kIpv4 = Registry(R"(
    [["192.0.0.0/8", "198.51.100.0/24"], ["https://rdap.rir1.test/"]],
    [["192.0.2.0/24"], ["https://rdap.rir2.test/"]])");

inline const std::string kIpv6 = Registry(R"(
    [["2001::/16"], ["https://rdap.rir1.test/"]],
    [["2001:db8::/32"], ["https://rdap.rir2.test/v6/"]])");

inline const std::string kAsn = Registry(R"(
    [["64496-64511", "65536"], ["https://rdap.rir1.test/"]],
    [["64500-64501"], ["https://rdap.rir2.test/"]])");

}  // namespace bootstrap_registries
