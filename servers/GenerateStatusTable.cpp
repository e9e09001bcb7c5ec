// Turns the directory status data file into the C++ table behind
// BuiltInDirectoryStatus(), checking each row against the directory that
// Dalvoc holds. Usage: generate_status_table directory-status.tsv StatusRows.cpp
// A line that is no row stops the build: the table must hold exactly what
// the file says.

#include "servers/DirectoryStatus.h"
#include "servers/Servers.h"

#include "platform/core/TableTool.h"

#include <sstream>
#include <string>

namespace {

// Ties a list's name in the data file to the CServers array that holds its hosts, by a pointer to
// member, so that Directory can copy the arrays in one loop.
struct ListMember {
    const char* name;
    CStringArray CServers::*hosts;
};

constexpr ListMember kLists[] = {
    {"az", &CServers::m_arAz},   {"com", &CServers::m_arCom}, {"edu", &CServers::m_arEdu}, {"gov", &CServers::m_arGov},
    {"mil", &CServers::m_arMil}, {"net", &CServers::m_arNet}, {"org", &CServers::m_arOrg},
};

// Builds the directory from a CServers of its own, so row indexes are checked against the same
// order that the Fill methods produce. Each Fill is called once: they append, and a second call
// would double the list and let indexes beyond its real end pass.
DirectoryLists Directory()
{
    CServers servers;
    servers.FillAz();
    servers.FillCom();
    servers.FillEdu();
    servers.FillGov();
    servers.FillMil();
    servers.FillNet();
    servers.FillOrg();
    DirectoryLists lists;
    for (const ListMember& list : kLists) {
        // The lookup creates the list even if it has no hosts, so a row for it is refused for its
        // index and not for an unknown list name.
        std::vector<std::string>& hosts = lists[list.name];
        const CStringArray& entries = servers.*list.hosts;
        for (int i = 0; i < entries.GetSize(); ++i) {
            // Stored as a std::string because servers, which owns the entries, is gone when the
            // function returns.
            hosts.push_back(entries[i].Bytes());
        }
    }
    return lists;
}

// Gives the C++ spelling of the enumerator for the generated source. A value without a case of its
// own comes out as Unlisted.
const char* StatusCode(EntryStatus status)
{
    switch (status) {
    case EntryStatus::Listed: return "EntryStatus::Listed";
    case EntryStatus::Replaced: return "EntryStatus::Replaced";
    case EntryStatus::Gone: return "EntryStatus::Gone";
    case EntryStatus::Unlisted: break;
    }
    return "EntryStatus::Unlisted";
}

const char* RegionCode(AddressRegion region)
{
    switch (region) {
    case AddressRegion::Afrinic: return "AddressRegion::Afrinic";
    case AddressRegion::Apnic: return "AddressRegion::Apnic";
    case AddressRegion::Arin: return "AddressRegion::Arin";
    case AddressRegion::Lacnic: return "AddressRegion::Lacnic";
    case AddressRegion::RipeNcc: return "AddressRegion::RipeNcc";
    case AddressRegion::None: break;
    }
    return "AddressRegion::None";
}

// Every text the rows hold was checked to be a host or zone name, which
// needs no escapes inside quotes.
std::string TableCode(const std::vector<DirectoryStatusRow>& rows, const std::string& sourceName)
{
    std::ostringstream code;
    code << "// Generated at build time from " << sourceName << ". Edit the data file, not this one.\n\n"
         << "#include \"servers/DirectoryStatus.h\"\n\nnamespace {\n\n";
    // The TLD arrays are written in a pass of their own, because the rows refer to them by name
    // and C++ needs the names declared first.
    for (const DirectoryStatusRow& row : rows) {
        // C++ has no arrays of length zero, so a row without TLDs gets no array here and an empty
        // span, "{}", below.
        if (row.tlds.empty()) {
            continue;
        }
        code << "constexpr const char* kTldsOfLine" << row.line << "[] = {";
        for (const std::string& tld : row.tlds) {
            code << "\"" << tld << "\", ";
        }
        code << "};\n";
    }
    code << "\nconstexpr BuiltInEntryStatus kRows[] = {\n";
    for (const DirectoryStatusRow& row : rows) {
        code << "    {\"" << row.list << "\", " << row.index << ", \"" << row.host << "\", " << StatusCode(row.status)
             << ", \"" << (row.successors.empty() ? std::string() : row.successors.front()) << "\", ";
        if (row.tlds.empty()) {
            code << "{}";
        } else {
            code << "kTldsOfLine" << row.line;
        }
        code << ", " << RegionCode(row.region) << "},\n";
    }
    code << "};\n\n}  // namespace\n\nstd::span<const BuiltInEntryStatus> BuiltInDirectoryStatus() { return kRows; }\n";
    return code.str();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string text;
    if (const int status = tabletool::ReadInput(argc, argv, "<directory-status.tsv> <file.cpp>", text); status != 0) {
        return status;
    }
    bool failed = false;
    const std::vector<DirectoryStatusRow> rows =
        ReadDirectoryStatusTable(text, Directory(), [&](const DirectoryStatusFault& fault) {
            tabletool::ReportFault(argv[1], fault.line, fault.reason);
            failed = true;
        });
    // Tested after the whole table has been read, so one run reports all faulty lines, and no
    // output is written if there was one.
    if (failed) {
        return 1;
    }
    return tabletool::WriteOutput(argv[2], TableCode(rows, tabletool::FileName(argv[1])));
}
