#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What public server tables say of each directory entry: whether the host
// still serves its purpose, which host serves it now, and what the purpose
// is, a list of TLDs or the IP addresses and AS numbers of one regional
// registry. A tab-separated table of seven columns under a header line; the
// program's own is built from servers/data/directory-status.tsv. It is not
// part of Dalvoc's interface.

inline constexpr std::string_view kDirectoryStatusHeader = "list\tindex\thost\tstatus\tsuccessor\tpurpose\tevidence";

enum class EntryStatus {
    Listed,    // still the server for its purpose
    Replaced,  // its purpose is served by a successor now
    Gone,      // its purpose has no port-43 server any more
    Unlisted,  // no current table knows the host
};

// The regional registries, whose IP addresses and AS numbers a purpose may be.
enum class AddressRegion { None, Afrinic, Apnic, Arin, Lacnic, RipeNcc };

// The registry's name as the tables and the program's texts give it ("RIPE NCC").
const char* RegionName(AddressRegion region);

struct DirectoryStatusRow {
    std::string list;
    int index = 0;
    std::string host;
    EntryStatus status = EntryStatus::Unlisted;
    std::vector<std::string> successors;  // the one most tables name first
    std::vector<std::string> tlds;        // each with its leading dot: ".ac.uk"
    AddressRegion region = AddressRegion::None;
    std::string evidence;
    int line = 0;  // where it stands in its table
};

// Where a line of a table is not a row, and why.
struct DirectoryStatusFault {
    int line;
    std::string reason;
};

// The directory a table speaks of: each list's host names in list order.
using DirectoryLists = std::map<std::string, std::vector<std::string>, std::less<>>;

// The rows of a table's text, checked against the directory: each line after
// the header that names an entry of the directory by its list, index and
// host, once, with a known status; a successor for a replaced entry alone, a
// purpose for each entry that is not unlisted but may be unknown for a listed
// one, and evidence. Every other line reaches fault, the header too if it is
// missing (the first line is then read as a row).
std::vector<DirectoryStatusRow> ReadDirectoryStatusTable(std::string_view text, const DirectoryLists& directory,
                                                         const std::function<void(const DirectoryStatusFault&)>& fault);

struct BuiltInEntryStatus {
    const char* list;
    int index;
    const char* host;
    EntryStatus status;
    const char* successor;  // the one most tables name; "" unless replaced
    std::span<const char* const> tlds;
    AddressRegion region;
};

// The program's own table, generated at build time, in the table's order.
std::span<const BuiltInEntryStatus> BuiltInDirectoryStatus();
