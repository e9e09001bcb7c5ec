#pragma once

#include "rdap/RdapApi.h"

#include <string>
#include <vector>

// Where IANA publishes the four bootstrap registries.
inline constexpr const char* kIanaBootstrapSource = "https://data.iana.org/rdap/";

// What a refresh did: one line per registry written, or what stopped it.
struct BootstrapRefresh {
    bool done = false;
    std::vector<std::string> lines;  // when done
    std::string failure;             // when not done: what, and that nothing was replaced
};

// Fetches dns.json, ipv4.json, ipv6.json and asn.json from the source (an
// https URL ending in "/") over HTTPS, certificates checked, redirects
// followed to https only, each at most 1 MiB within 60 seconds. Each must be
// a registry in the RFC 9224 form published no earlier than the copy the
// program uses now. Only when all four pass are they written, each in one
// step, into vantrel/rdap under the user's data folder ($XDG_DATA_HOME, or
// ~/.local/share), where the program reads them first. Waits as a blocking
// socket call does, so it needs the thread's event loop.
RDAP_API BootstrapRefresh RefreshBootstrap(const std::string& source);
