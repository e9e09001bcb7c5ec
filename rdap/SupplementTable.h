#pragma once

#include "platform/core/TabTable.h"

#include <string>
#include <string_view>
#include <vector>

// RDAP services that IANA's bootstrap lacks, kept as a tab-separated table of
// three columns under a header line: the top-level domain, the base URL of
// its registry's RDAP service, and the public evidence that the service runs.

inline constexpr std::string_view kSupplementHeader = "tld\tbase_url\tevidence";

struct SupplementRow {
    std::string tld;      // one label, in lower case
    std::string baseUrl;  // https, ending in "/"
    std::string evidence;
    int line = 0;  // where it stands in its table
};

// The rows of a table's text: each line after the header whose TLD is one
// label of letters, digits and inner hyphens (taken in lower case) and whose
// base URL is an https URL with a host (a name or an address), with no user,
// query or fragment, that ends in "/", the first row of
// each TLD. Every other line reaches fault, the header too if it is missing
// (the first line is then read as a row).
std::vector<SupplementRow> ReadSupplementTable(std::string_view text, const TableFaults& fault);
