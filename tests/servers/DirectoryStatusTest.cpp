/*
 * Checks ReadDirectoryStatusTable, which reads rows about the entries of a server directory and
 * compares each with the directory it is given. Most of the reader tests go through Read and the
 * small kDirectory, so their expected indexes and hosts stay in view here. ProgramDirectory builds
 * the same kind of lists from the program's own servers, for checking the data file and the
 * built-in table against each other. Generate runs the generator program on a temporary table and
 * returns its exit code and messages.
 */
#include "servers/DirectoryStatus.h"
#include "tests/servers/ServerGroups.h"

#include "platform/core/AsciiCase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kHeader = "list\tindex\thost\tstatus\tsuccessor\tpurpose\tevidence\n";

// A directory of the test's own.
const DirectoryLists kDirectory = {
    {"az", {"whois.nic.ac", "whois.nic.am", "whois.nic.at"}},
    {"net", {"whois.arin.net"}},
};

// Appends to the caller's faults without clearing them first, so a test that reads twice needs a
// second vector to count the faults of each read.
std::vector<DirectoryStatusRow> Read(const std::string& text, std::vector<DirectoryStatusFault>& faults)
{
    return ReadDirectoryStatusTable(text, kDirectory,
                                    [&](const DirectoryStatusFault& fault) { faults.push_back(fault); });
}

struct BadLine {
    const char* name;
    // Most cases speak of az 1, because the rows around them already take az 0 and net 0. Reusing
    // one of those would bring in the duplicate fault that the Duplicate case is for. Indexes
    // count from 0, so az with its 3 hosts ends at 2 and the case with index 3 is one past the
    // end.
    std::string line;
    // The start of the expected reason. One fault is expected for each line, so a case should
    // break a single rule, or else the result depends on which check comes first.
    std::string reason;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class StatusBadLineTest : public testing::TestWithParam<BadLine> {};

// A bad line is reported with its number and reason and gives no row; the
// rows around it are still read.
TEST_P(StatusBadLineTest, IsReportedAndSkipped)
{
    std::vector<DirectoryStatusFault> faults;
    // The bad line stands between a row that names a TLD and one that names an address region, and
    // both must survive it.
    const std::vector<DirectoryStatusRow> rows =
        Read(kHeader + "az\t0\twhois.nic.ac\tlisted\t\t.ac\te\n" + GetParam().line +
                 "\nnet\t0\twhois.arin.net\tlisted\t\tIP addresses and AS numbers of the ARIN region\te\n",
             faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, 3);
    // Compares only the length that the case gives, so a case may leave out the rest of a long
    // reason. A reason that is shorter than expected does not match.
    EXPECT_EQ(faults[0].reason.substr(0, GetParam().reason.size()), GetParam().reason);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].host, "whois.arin.net");
    EXPECT_EQ(rows[1].line, 4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, StatusBadLineTest,
    testing::Values(
        BadLine{"TooFewColumns", "az\t1\twhois.nic.am\tlisted\t\t.am", "expected 7 tab-separated columns, found 6"},
        BadLine{"Blank", "", "expected 7 tab-separated columns, found 0"},
        BadLine{"UnknownList", "biz\t0\twhois.nic.biz\tlisted\t\t.biz\te", "list 'biz' is not one of the directory's lists"},
        BadLine{"IndexNotANumber", "az\tone\twhois.nic.am\tlisted\t\t.am\te", "index 'one' is not a number"},
        BadLine{"IndexPastTheList", "az\t3\twhois.nic.am\tlisted\t\t.am\te", "index '3' is no entry of list az, which has 3"},
        BadLine{"NegativeIndex", "az\t-1\twhois.nic.am\tlisted\t\t.am\te", "index '-1' is no entry of list az"},
        BadLine{"HostOfAnotherEntry", "az\t1\twhois.nic.at\tlisted\t\t.at\te",
                "host 'whois.nic.at' is not entry az 1 of the directory, which is 'whois.nic.am'"},
        BadLine{"UnknownStatus", "az\t1\twhois.nic.am\thistorical\t\t.am\te",
                "status 'historical' is none of listed, replaced, gone, unlisted"},
        BadLine{"ReplacedWithoutSuccessor", "az\t1\twhois.nic.am\treplaced\t\t.am\te", "a replaced entry needs a successor"},
        BadLine{"SuccessorOfAListedEntry", "az\t1\twhois.nic.am\tlisted\twhois.amnic.net\t.am\te",
                "only a replaced entry has a successor"},
        BadLine{"SuccessorNoHostName", "az\t1\twhois.nic.am\treplaced\twhois amnic.net\t.am\te",
                "successor 'whois amnic.net' is not a host name"},
        BadLine{"SuccessorsWithoutBlank", "az\t1\twhois.nic.am\treplaced\twhois.amnic.net,whois.am\t.am\te",
                "successor 'whois.amnic.net,whois.am' is not"},
        BadLine{"SuccessorInUpperCase", "az\t1\twhois.nic.am\treplaced\tWhois.amnic.net\t.am\te",
                "successor 'Whois.amnic.net' is not a host name in lower case"},
        BadLine{"TldWithoutDot", "az\t1\twhois.nic.am\tlisted\t\tam\te", "purpose 'am' is neither TLDs"},
        BadLine{"TldInUpperCase", "az\t1\twhois.nic.am\tlisted\t\t.AM\te", "purpose '.AM' is neither"},
        BadLine{"TldsWithTwoBlanks", "az\t1\twhois.nic.am\tlisted\t\t.am  .ac\te", "purpose '.am  .ac' is neither"},
        BadLine{"NumericTld", "az\t1\twhois.nic.am\tlisted\t\t.123\te", "purpose '.123' is neither"},
        BadLine{"UnknownRegion", "az\t1\twhois.nic.am\tlisted\t\tIP addresses and AS numbers of the IANA region\te",
                "purpose 'IP addresses and AS numbers of the IANA region' is neither"},
        BadLine{"TldTwice", "az\t1\twhois.nic.am\tlisted\t\t.am .am\te", "purpose names '.am' twice"},
        BadLine{"GoneWithoutPurpose", "az\t1\twhois.nic.am\tgone\t\t\te", "a replaced or gone entry needs the purpose"},
        BadLine{"UnlistedWithPurpose", "az\t1\twhois.nic.am\tunlisted\t\t.am\te", "an unlisted entry has no known purpose"},
        BadLine{"NoEvidence", "az\t1\twhois.nic.am\tlisted\t\t.am\t", "entry az 1 gives no evidence"},
        BadLine{"Duplicate", "az\t0\twhois.nic.ac\tgone\t\t.ac\te", "entry az 0 has a row already, on line 2"},
        BadLine{"NulByte", std::string("az\t1\twhois.nic.am\tlisted\t\t.am\te\0x", 33), "holds a NUL byte"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });
// clang-format on

TEST(DirectoryStatusTest, ReadsEachKindOfRowWhateverTheLineEnds)
{
    std::vector<DirectoryStatusFault> faults;
    // The three rows cover a replaced, an unlisted and a listed entry. The lines end in CR LF but
    // for the last, which has no line break, and its evidence must still be read.
    const std::vector<DirectoryStatusRow> rows = Read(
        "list\tindex\thost\tstatus\tsuccessor\tpurpose\tevidence\r\n"
        "az\t1\twhois.nic.am\treplaced\twhois.amnic.net, whois.am\t.am .ac.am\tDEB\r\n"
        "az\t2\twhois.nic.at\tunlisted\t\t\tnone\r\n"
        "net\t0\twhois.arin.net\tlisted\t\tIP addresses and AS numbers of the RIPE NCC region\tDEB",
        faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, EntryStatus::Replaced);
    // Successors are separated by a comma and one blank, and their order is kept:
    // "whois.amnic.net, whois.am" gives two hosts with no blank in either.
    EXPECT_EQ(rows[0].successors, (std::vector<std::string>{"whois.amnic.net", "whois.am"}));
    // TLDs are separated by one blank and keep their leading dot, so ".am .ac.am" gives ".am" and
    // ".ac.am".
    EXPECT_EQ(rows[0].tlds, (std::vector<std::string>{".am", ".ac.am"}));
    // A purpose is either TLDs or an address region. This row names TLDs, so its region is None;
    // the third row names a region, so its tlds stay empty.
    EXPECT_EQ(rows[0].region, AddressRegion::None);
    EXPECT_EQ(rows[0].evidence, "DEB");
    EXPECT_EQ(rows[1].status, EntryStatus::Unlisted);
    // An unlisted entry has an empty purpose, and the reader must take that without a fault.
    EXPECT_TRUE(rows[1].tlds.empty());
    EXPECT_EQ(rows[2].region, AddressRegion::RipeNcc);
    EXPECT_TRUE(rows[2].tlds.empty());
    // RegionName gives back the spelling used in the purpose column. EXPECT_STREQ compares the
    // characters, where EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(RegionName(rows[2].region), "RIPE NCC");
}

TEST(DirectoryStatusTest, AMissingHeaderIsReportedAndTheFirstLineReadAsARow)
{
    std::vector<DirectoryStatusFault> faults;
    const std::vector<DirectoryStatusRow> rows = Read("az\t0\twhois.nic.ac\tlisted\t\t.ac\te\n", faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, 1);
    // The first 17 characters of the reason are enough to tell the header fault from the others
    // that this table could give.
    EXPECT_EQ(faults[0].reason.substr(0, 17), "the header must b");
    ASSERT_EQ(rows.size(), 1u);
    std::vector<DirectoryStatusFault> emptyFaults;
    // A lone line break gives no row and one fault, that of the header. This read must come before
    // the count below, as it fills emptyFaults.
    EXPECT_TRUE(Read("\n", emptyFaults).empty());
    EXPECT_EQ(emptyFaults.size(), 1u);
}

// Builds the lists that the data file is checked against: each group of servers becomes one list,
// under its name in lower case, as the list column spells it.
DirectoryLists ProgramDirectory()
{
    CServers servers;
    // The loop below copies hosts out of servers, so the lists must be filled first.
    FillAll(servers);
    DirectoryLists lists;
    for (const ServerGroup& group : serverGroups) {
        // The subscript creates the list on first use, so a group without hosts still gets an
        // entry, an empty one.
        std::vector<std::string>& hosts = lists[AsciiLowered(group.name)];
        // group.list is a pointer to a member of CServers, which lets one loop serve all the
        // groups. Hosts are appended in order, so a host's position here is the number that the
        // index column must hold.
        for (int i = 0; i < (servers.*group.list).GetSize(); ++i)
            hosts.push_back((servers.*group.list)[i].Bytes());
    }
    return lists;
}

// The data file speaks of every entry of Dalvoc's directory, and the
// program's table holds what it says.
TEST(DirectoryStatusTest, TheProgramsTableHoldsTheRowsOfItsDataFile)
{
    std::ifstream data(STATUS_DATA);
    const std::string text{std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>()};
    const std::vector<DirectoryStatusRow> rows = ReadDirectoryStatusTable(
        text, ProgramDirectory(),
        [](const DirectoryStatusFault& fault) { ADD_FAILURE() << fault.line << ": " << fault.reason; });
    // Pins the size of the data file, so adding or removing a row means changing this number too.
    // A file that did not open yields no rows and fails here.
    ASSERT_EQ(rows.size(), 230u);
    const std::span<const BuiltInEntryStatus> builtIn = BuiltInDirectoryStatus();
    // The tables are compared by position, so equal sizes are needed before the loop indexes both.
    ASSERT_EQ(builtIn.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the row's host to each failure message in this turn of the loop, which tells the
        // 230 rows apart.
        SCOPED_TRACE(rows[i].host);
        EXPECT_EQ(builtIn[i].list, rows[i].list);
        EXPECT_EQ(builtIn[i].index, rows[i].index);
        EXPECT_EQ(builtIn[i].host, rows[i].host);
        EXPECT_EQ(builtIn[i].status, rows[i].status);
        // The built-in table holds one successor, the first of the row: from "whois.amnic.net,
        // whois.am" it would keep whois.amnic.net. A row without successors must give an empty
        // one, and the check for empty guards the call to front().
        EXPECT_EQ(builtIn[i].successor, rows[i].successors.empty() ? std::string() : rows[i].successors.front());
        // The built-in TLDs are copied into a vector so that both sides have the same type and
        // compare element by element, order included.
        EXPECT_EQ(std::vector<std::string>(builtIn[i].tlds.begin(), builtIn[i].tlds.end()), rows[i].tlds);
        EXPECT_EQ(builtIn[i].region, rows[i].region);
    }
}

struct Generated {
    // The exit code, or -1 if the generator did not start or ended without a normal exit.
    int status;
    std::string output;
};

// Runs the generator on table, saved as name.tsv, for name.cpp. Each test has
// its own name: the tests run side by side.
Generated Generate(const std::string& table, const std::string& name)
{
    const std::string input = testing::TempDir() + name + ".tsv";
    const std::string output = testing::TempDir() + name + ".cpp";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // command below runs.
    std::ofstream(input, std::ios::binary) << table;
    const std::string command = std::string(GENERATE_STATUS_TABLE) + " " + input + " " + output + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "the generator did not start"};
    std::string messages;
    char chunk[256];
    // The loop runs until the generator closes its output, and only then does pclose wait for it.
    // Closing earlier could cut off its messages or end it with a broken pipe.
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr)
        messages += chunk;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages};
}

// The build checks each row against the directory Dalvoc holds and stops on
// a bad one, naming the file, the line and the reason.
TEST(DirectoryStatusGeneratorTest, StopsTheBuildOnABadRow)
{
    const Generated wrongHost =
        Generate(kHeader + "az\t0\twhois.nic.ac\tlisted\t\t.ac\tDEB\naz\t4\twhois.nic.am\tlisted\t\t.am\tDEB\n",
                 "status_wrong_host");
    EXPECT_EQ(wrongHost.status, 1);
    EXPECT_NE(wrongHost.output.find("status_wrong_host.tsv:3: host 'whois.nic.am' is not entry az 4 of the "
                                    "directory, which is 'whois.nic.ar'"),
              std::string::npos)
        << wrongHost.output;
    // Two rows are enough for success, so the generator does not ask for a row for every entry of
    // the directory.
    const Generated good = Generate(kHeader +
                                        "az\t3\twhois.nic.am\treplaced\twhois.amnic.net\t.am\tDEB\n"
                                        "net\t3\twhois.arin.net\tlisted\t\tIP addresses and AS numbers of "
                                        "the ARIN region\tDEB\n",
                                    "status_good");
    EXPECT_EQ(good.status, 0) << good.output;
}

}  // namespace
