/*
 * Composes four bootstrap registries as JSON text and stores them in the test's data home. The
 * constructor does it all: Service turns entries and a base URL into one service, Registry wraps
 * the joined services in the document around them, and Write stores the result. Nothing is escaped
 * on the way, so callers pass entries already quoted and separated by commas.
 */
#include "tests/app/RdapBootstrapFiles.h"

#include <sstream>
#include <utility>

namespace {

std::string Registry(const std::string& services)
{
    return R"({"description": "test registry", "publication": "2026-01-01T00:00:00Z", "version": "1.0", )"
           R"("services": [)" +
           services + "]}";
}

}  // namespace

RdapBootstrapFiles::RdapBootstrapFiles(int port, int extraTlds, std::map<std::string, int> hostPorts)
    : m_port(port), m_hostPorts(std::move(hostPorts))
{
    std::ostringstream dns;
    dns << Service(R"("com")", "rdap.verisign.com/com/v1/") << ", " << Service(R"("net")", "rdap.verisign.com/net/v1/")
        << ", " << Service(R"("xyz")", "rdap.centralnic.com/xyz/") << ", "
        << Service(R"("art")", "rdap.centralnic.com/art/") << ", " << Service(R"("uk")", "rdap.nominet.uk/uk/") << ", "
        << Service(R"("ac.uk")", "rdap.jisc.ac.uk/");
    // With extraTlds 2 this adds "t0" at rdap.nic.t0 and "t1" at rdap.nic.t1; with 0 it adds
    // nothing.
    for (int i = 0; i < extraTlds; ++i) {
        const std::string tld = "t" + std::to_string(i);
        dns << ", " << Service('"' + tld + '"', "rdap.nic." + tld + "/");
    }
    Write("dns.json", Registry(dns.str()));
    Write("ipv4.json", Registry(Service(R"("192.0.0.0/8", "198.0.0.0/8")", "rdap.arin.net/registry/") + ", " +
                                Service(R"("192.0.2.0/24")", "rdap.apnic.net/") + ", " +
                                Service(R"("193.0.0.0/8")", "rdap.db.ripe.net/")));
    Write("ipv6.json", Registry(Service(R"("2001:200::/23")", "rdap.apnic.net/") + ", " +
                                Service(R"("2001:600::/23")", "rdap.db.ripe.net/") + ", " +
                                Service(R"("2001:db8::/32")", "rdap.lacnic.net/rdap/")));
    Write("asn.json", Registry(Service(R"("1-1876", "64496-64511")", "rdap.arin.net/registry/") + ", " +
                               Service(R"("3154-3353")", "rdap.db.ripe.net/")));
}

// One service: its entries and its base URL, given as host and path
// ("rdap.arin.net/registry/") and written with the scheme and the port.
std::string RdapBootstrapFiles::Service(const std::string& entries, const std::string& url) const
{
    // The URL needs its slash even when the path is empty: without one, the substr(slash) below
    // throws std::out_of_range.
    const std::size_t slash = url.find('/');
    const std::string host = url.substr(0, slash);
    const auto own = m_hostPorts.find(host);
    const int port = own != m_hostPorts.end() ? own->second : m_port;
    // With port 8443, "rdap.arin.net/registry/" becomes "rdap.arin.net:8443/registry/". A host's
    // own port wins over the common one, and a 0 from either leaves the port out.
    const std::string written = host + (port != 0 ? ":" + std::to_string(port) : "") + url.substr(slash);
    return "[[" + entries + "], [\"https://" + written + "\"]]";
}

void RdapBootstrapFiles::Write(const char* name, const std::string& json) const
{
    m_data.Write(m_data.Path("data-home"), std::string("rdap/") + name, json);
}
