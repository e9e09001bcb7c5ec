#pragma once

#include "rdap/RdapBootstrap.h"
#include "servers/DirectoryStatus.h"

#include <optional>
#include <string>
#include <string_view>

// Which directory entry serves a query, from the directory status table.

// The table's entry of a host, or nullptr for a host it does not name.
const BuiltInEntryStatus* EntryStatusOf(std::string_view host);

// Whether some entry of the list serves a regional registry's IP addresses
// and AS numbers, whose queries the bootstrap's IP and AS files assign.
bool ServesRegions(std::string_view list);

// The index of the list's entry that serves the query as it is sent: for a
// domain name, the entry whose purpose is its longest label suffix; for an
// address, a prefix or an AS number, the entry of the regional registry whose
// RDAP service the bootstrap gives it. Among entries of one purpose, a listed
// one before a replaced one before a gone one, then the first. Nothing when
// no entry serves it.
std::optional<int> ServingEntry(std::string_view list, const std::string& sent, const RdapBootstrap& bootstrap);
