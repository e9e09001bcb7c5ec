#pragma once

#include "tests/support/DataHome.h"

#include <map>
#include <string>

// Bootstrap registries of the test's own, installed as the user's copy: a
// data home of the test's own (DataHome) holds vantrel/rdap/*.json for as
// long as the object lives. Its services, all on real-looking hosts:
//   dns   com, net: rdap.verisign.com (two base URLs); xyz, art:
//         rdap.centralnic.com (one URL each); uk: rdap.nominet.uk;
//         ac.uk: rdap.jisc.ac.uk
//   ipv4  192.0.0.0/8 and 198.0.0.0/8: rdap.arin.net; 192.0.2.0/24:
//         rdap.apnic.net; 193.0.0.0/8: rdap.db.ripe.net
//   ipv6  2001:200::/23: rdap.apnic.net; 2001:600::/23: rdap.db.ripe.net;
//         2001:db8::/32: rdap.lacnic.net
//   asn   1-1876 and 64496-64511: rdap.arin.net; 3154-3353: rdap.db.ripe.net
class RdapBootstrapFiles {
public:
    // The registries above, their base URLs on the port given (none for 0)
    // or the host's own in hostPorts, plus extraTlds more TLDs ("t0", ...)
    // each on a host of its own ("rdap.nic.t0", ...), for a list longer than
    // the server list shows.
    explicit RdapBootstrapFiles(int port = 0, int extraTlds = 0, std::map<std::string, int> hostPorts = {});
    RdapBootstrapFiles(const RdapBootstrapFiles&) = delete;
    RdapBootstrapFiles& operator=(const RdapBootstrapFiles&) = delete;

    // The hosts the registries name, each once, sorted, as the list shows them.
    static constexpr int kHosts = 8;

private:
    void Write(const char* name, const std::string& json) const;
    std::string Service(const std::string& entries, const std::string& url) const;

    testsupport::DataHome m_data;
    int m_port;
    std::map<std::string, int> m_hostPorts;
};
