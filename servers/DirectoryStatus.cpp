/*
 * Turns the text of a status table into checked rows and reports the lines it refuses through the
 * caller's callback. ReadDirectoryStatusTable cuts the text into lines and gives them to ReadRow,
 * which splits a line into columns and checks them against the directory and against each other.
 * The first check that fails stores its reason and ends the work on that line, while the loop goes
 * on with the next one. Repeated entries are caught in the loop, because ReadRow sees one line at
 * a time. Nothing is kept between calls.
 */
#include "servers/DirectoryStatus.h"

#include "platform/core/HostName.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// Must agree with the names in kDirectoryStatusHeader and with the positions 0 to 6 that ReadRow
// uses. ReadRow's fault text spells the number out, so a new column means a change there too.
constexpr std::size_t kColumns = 7;
constexpr char kHeaderFault[] =
    "the header must be the seven columns list, index, host, status, successor, purpose, evidence";

struct StatusName {
    std::string_view name;
    EntryStatus status;
};

// Names are compared exactly, so "Listed" matches none of them. ReadRow's fault text lists the
// same four words and has to follow a change here.
constexpr std::array<StatusName, 4> kStatuses = {{
    {"listed", EntryStatus::Listed},
    {"replaced", EntryStatus::Replaced},
    {"gone", EntryStatus::Gone},
    {"unlisted", EntryStatus::Unlisted},
}};

struct RegionEntry {
    const char* name;
    AddressRegion region;
};

// Read in both directions: RegionOf goes from name to region, RegionName from region to name.
// AddressRegion::None has no entry, which is how RegionName comes to answer it with an empty text.
constexpr std::array<RegionEntry, 5> kRegions = {{
    {"AFRINIC", AddressRegion::Afrinic},
    {"APNIC", AddressRegion::Apnic},
    {"ARIN", AddressRegion::Arin},
    {"LACNIC", AddressRegion::Lacnic},
    {"RIPE NCC", AddressRegion::RipeNcc},
}};

// A region's purpose, as the tables word it around the registry's name.
constexpr std::string_view kRegionBefore = "IP addresses and AS numbers of the ";
constexpr std::string_view kRegionAfter = " region";

// The pieces of text between separators, empty ones included.
std::vector<std::string_view> Fields(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        if (end == std::string_view::npos) {
            // After a separator at the very end, at equals text.size(). The find then fails and
            // substr gives the empty last piece, still within its permitted range.
            fields.push_back(text.substr(at));
            return fields;
        }
        fields.push_back(text.substr(at, end - at));
        at = end + separator.size();
    }
}

// A TLD or a zone under one, in lower case with its leading dot: ".uk", ".ac.uk".
bool IsZoneName(std::string_view name)
{
    // The dot has to be tested here, because the "x" put in front below would hide its absence:
    // "uk" would be checked as "xuk", whereas ".uk" becomes "x.uk".
    if (!name.starts_with('.') || std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return false;
    }
    // A zone of one label is a host name once a label stands before it.
    return IsHostName(std::string("x") + std::string(name));
}

std::optional<AddressRegion> RegionOf(std::string_view purpose)
{
    if (!purpose.starts_with(kRegionBefore) || !purpose.ends_with(kRegionAfter)) {
        return std::nullopt;
    }
    purpose.remove_prefix(kRegionBefore.size());
    purpose.remove_suffix(kRegionAfter.size());
    for (const RegionEntry& entry : kRegions) {
        if (purpose == entry.name) {
            return entry.region;
        }
    }
    return std::nullopt;
}

// Reads the purpose column into the row: empty, a region, or TLDs separated by blanks.
bool ReadPurpose(std::string_view purpose, DirectoryStatusRow& row, std::string& reason)
{
    // An empty purpose is no fault at this point. Whether the row's status allows it is decided by
    // FitsStatus, once the columns have been read.
    if (purpose.empty()) {
        return true;
    }
    // Tried before the TLDs because a region's wording contains blanks and would otherwise be
    // split into words that are no zone names.
    if (const std::optional<AddressRegion> region = RegionOf(purpose)) {
        row.region = *region;
        return true;
    }
    // Two blanks in a row produce an empty piece, which IsZoneName refuses for want of a dot. On a
    // fault the row may already hold some TLDs; ReadRow then drops the whole row.
    for (std::string_view tld : Fields(purpose, " ")) {
        if (!IsZoneName(tld)) {
            reason = "purpose '" + std::string(purpose) +
                     "' is neither TLDs ('.ac.uk .uk') nor the IP addresses and AS numbers of a regional registry";
            return false;
        }
        if (std::find(row.tlds.begin(), row.tlds.end(), tld) != row.tlds.end()) {
            reason = "purpose names '" + std::string(tld) + "' twice";
            return false;
        }
        row.tlds.emplace_back(tld);
    }
    return true;
}

bool ReadSuccessors(std::string_view successors, DirectoryStatusRow& row, std::string& reason)
{
    if (successors.empty()) {
        return true;
    }
    // The separator is a comma and one blank together, so a comma alone does not split and stays
    // in the piece that is checked. The order of the column is kept, and the table generator
    // writes out the first host.
    for (std::string_view host : Fields(successors, ", ")) {
        if (!IsHostName(host) || std::any_of(host.begin(), host.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            reason = "successor '" + std::string(host) + "' is not a host name in lower case";
            return false;
        }
        row.successors.emplace_back(host);
    }
    return true;
}

// Whether the row names an entry of the directory as it stands there.
bool NamesDirectoryEntry(const DirectoryStatusRow& row, std::string_view index, const DirectoryLists& directory,
                         std::string& reason)
{
    const auto list = directory.find(row.list);
    if (list == directory.end()) {
        reason = "list '" + row.list + "' is not one of the directory's lists";
        return false;
    }
    // The sign is tested before the cast, which would turn a negative index into a huge one. A
    // list of two hosts accepts 0 and 1.
    if (row.index < 0 || static_cast<std::size_t>(row.index) >= list->second.size()) {
        reason = "index '" + std::string(index) + "' is no entry of list " + row.list + ", which has " +
                 std::to_string(list->second.size());
        return false;
    }
    const std::string& host = list->second[static_cast<std::size_t>(row.index)];
    // The host repeats what list and index already say, as a cross-check: if entries are inserted
    // or moved in the directory, a row whose index now points at a different host is refused
    // instead of describing the wrong one.
    if (row.host != host) {
        reason = "host '" + row.host + "' is not entry " + row.list + " " + std::to_string(row.index) +
                 " of the directory, which is '" + host + "'";
        return false;
    }
    return true;
}

// Whether the status goes with the other columns: a successor names where a
// replaced entry's purpose went, and an unlisted host has no known purpose.
bool FitsStatus(const DirectoryStatusRow& row, std::string& reason)
{
    const bool replaced = row.status == EntryStatus::Replaced;
    // Equal values mean a mismatch: replaced with no successors is true == true, and not replaced
    // with successors is false == false. The two remaining combinations pass.
    if (replaced == row.successors.empty()) {
        reason = replaced ? "a replaced entry needs a successor" : "only a replaced entry has a successor";
        return false;
    }
    const bool purpose = !row.tlds.empty() || row.region != AddressRegion::None;
    if (row.status == EntryStatus::Unlisted && purpose) {
        reason = "an unlisted entry has no known purpose";
        return false;
    }
    // A listed entry is left out of this test, so it may stand without a purpose.
    if ((replaced || row.status == EntryStatus::Gone) && !purpose) {
        reason = "a replaced or gone entry needs the purpose it served";
        return false;
    }
    return true;
}

// The row a line holds, or why it holds none.
std::optional<DirectoryStatusRow> ReadRow(std::string_view line, const DirectoryLists& directory, std::string& reason)
{
    // A string_view carries a NUL along like any other character, so the split and the column
    // count would not notice it.
    if (line.find('\0') != std::string_view::npos) {
        reason = "holds a NUL byte; a table must be plain text";
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = Fields(line, "\t");
    if (fields.size() != kColumns) {
        // Fields gives one empty piece for an empty line, so the count is set to 0 by hand to keep
        // the message true.
        reason = "expected 7 tab-separated columns, found " + std::to_string(line.empty() ? 0 : fields.size());
        return std::nullopt;
    }
    DirectoryStatusRow row;
    row.list = fields[0];
    const std::string_view index = fields[1];
    // from_chars stops at the first character that does not fit, so "12a" yields 12 with end at
    // the "a"; comparing end with the end of the column refuses it. A number too large for int
    // comes back as an error. "-1" does parse and is refused by the range check in
    // NamesDirectoryEntry.
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), row.index);
    if (index.empty() || error != std::errc() || end != index.data() + index.size()) {
        reason = "index '" + std::string(index) + "' is not a number";
        return std::nullopt;
    }
    row.host = fields[2];
    if (!NamesDirectoryEntry(row, index, directory, reason)) {
        return std::nullopt;
    }
    const auto status = std::find_if(kStatuses.begin(), kStatuses.end(),
                                     [&](const StatusName& known) { return known.name == fields[3]; });
    if (status == kStatuses.end()) {
        reason = "status '" + std::string(fields[3]) + "' is none of listed, replaced, gone, unlisted";
        return std::nullopt;
    }
    row.status = status->status;
    // FitsStatus must come last: it compares the status with the successors and purpose that the
    // two calls before it put into the row.
    if (!ReadSuccessors(fields[4], row, reason) || !ReadPurpose(fields[5], row, reason) || !FitsStatus(row, reason)) {
        return std::nullopt;
    }
    row.evidence = fields[6];
    if (row.evidence.empty()) {
        reason = "entry " + row.list + " " + std::to_string(row.index) + " gives no evidence";
        return std::nullopt;
    }
    return row;
}

}  // namespace

const char* RegionName(AddressRegion region)
{
    for (const RegionEntry& entry : kRegions) {
        if (entry.region == region) {
            return entry.name;
        }
    }
    return "";
}

std::vector<DirectoryStatusRow> ReadDirectoryStatusTable(std::string_view text, const DirectoryLists& directory,
                                                         const std::function<void(const DirectoryStatusFault&)>& fault)
{
    // Removes one final newline, so that a text ending in one has no empty last line to report.
    // With two at the end, an empty line remains and is a fault.
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    std::vector<DirectoryStatusRow> rows;
    // Returns here because the empty text would otherwise count as one line and be reported twice,
    // for its header and for its columns.
    if (text.empty()) {
        fault({1, kHeaderFault});
        return rows;
    }
    // Maps list and index to the line of the accepted row. The host need not be in the key, since
    // ReadRow has already tied it to that entry.
    std::map<std::pair<std::string, int>, int> lineOfEntry;
    int number = 0;
    for (std::string_view line : Fields(text, "\n")) {
        ++number;
        // Comes before the header comparison, so that tables with CRLF line ends match too and the
        // evidence column does not keep the carriage return.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (number == 1) {
            if (line == kDirectoryStatusHeader) {
                continue;
            }
            fault({number, kHeaderFault});
        }
        std::string reason;
        std::optional<DirectoryStatusRow> row = ReadRow(line, directory, reason);
        if (!row) {
            fault({number, reason});
            continue;
        }
        // emplace leaves an existing key alone, so the first row wins and its line number goes
        // into the message. Refused lines never get this far, so a faulty row does not block a
        // later good one for the same entry.
        const auto [earlier, first] = lineOfEntry.emplace(std::pair(row->list, row->index), number);
        if (!first) {
            fault({number, "entry " + row->list + " " + std::to_string(row->index) + " has a row already, on line " +
                               std::to_string(earlier->second)});
            continue;
        }
        row->line = number;
        rows.push_back(*std::move(row));
    }
    return rows;
}
