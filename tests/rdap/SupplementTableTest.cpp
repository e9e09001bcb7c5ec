/*
 * Feeds small tables as text to ReadSupplementTable and checks both the rows it returns and the
 * faults it reports through its callback. ReadTable gathers the two into one Read, so a test sees
 * what was kept beside what was refused. The parameterized test sets one bad line between two good
 * ones and expects a single fault and both neighbours. The last test covers a table without its
 * header.
 */
#include "rdap/SupplementTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<SupplementRow> rows;
    std::vector<TableFault> faults;
};

Read ReadTable(const std::string& text)
{
    Read read;
    // The lambda holds read by reference and runs during the call, so faults fills up in the order
    // of reporting before rows takes the returned value.
    read.rows = ReadSupplementTable(text, [&read](const TableFault& fault) { read.faults.push_back(fault); });
    return read;
}

TEST(SupplementTableTest, ReadsEachRowAfterTheHeader)
{
    // The first two lines end in CR LF, the others in LF. Row 0 must still give "a survey" with no
    // CR behind it, and the empty evidence of row 1 must not count as a fault.
    const Read read = ReadTable(
        "tld\tbase_url\tevidence\r\n"
        "DE\thttps://rdap.denic.de/\ta survey\r\n"
        "xn--p1ai\thttps://rdap.example.test:8443/rdap/v1/\t\n"
        "test\thttps://localhost:8443/\tmy own\n"
        "example\thttps://192.0.2.1/\tmy own\n"
        "invalid\thttps://[2001:db8::1]:8443/rdap/\tmy own\n");
    // The streamed reason is evaluated only if the assertion fails, so faults[0] is read only when
    // it exists.
    ASSERT_TRUE(read.faults.empty()) << read.faults[0].reason;
    ASSERT_EQ(read.rows.size(), 5u);
    EXPECT_EQ(read.rows[4].baseUrl, "https://[2001:db8::1]:8443/rdap/");
    EXPECT_EQ(read.rows[0].tld, "de");
    EXPECT_EQ(read.rows[0].baseUrl, "https://rdap.denic.de/");
    EXPECT_EQ(read.rows[0].evidence, "a survey");
    EXPECT_EQ(read.rows[0].line, 2);
    EXPECT_EQ(read.rows[1].tld, "xn--p1ai");
    EXPECT_EQ(read.rows[1].baseUrl, "https://rdap.example.test:8443/rdap/v1/");
    EXPECT_EQ(read.rows[1].line, 3);
}

struct BadLine {
    const char* name;
    // A std::string can carry a NUL: the Nul case passes the length 27, which is 2 + 1 + 22 + 1
    // bytes of text and then the NUL itself.
    std::string line;
    std::string reason;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class SupplementBadLineTest : public testing::TestWithParam<BadLine> {};

// The bad line is skipped with its number and reason; the rows around it stay.
TEST_P(SupplementBadLineTest, IsReportedAndSkipped)
{
    const BadLine& c = GetParam();
    const Read read = ReadTable("tld\tbase_url\tevidence\nco\thttps://rdap.nic.co/\tx\n" + c.line +
                                "\nus\thttps://rdap.nic.us/\tx\n");
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_EQ(read.faults[0].line, 3);
    EXPECT_EQ(read.faults[0].reason, c.reason);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].tld, "co");
    EXPECT_EQ(read.rows[1].tld, "us");
}

// Begins with the quote that closes the refused value, so a case writes "base URL '" and the URL
// and appends this.
const std::string kUrlFault = "' is not an https URL with a host, ending in '/'";
const std::string kTldFault = "' is not one label of letters, digits and inner hyphens";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, SupplementBadLineTest,
    testing::Values(
        BadLine{"Http", "de\thttp://rdap.denic.de/\tx", "base URL 'http://rdap.denic.de/" + kUrlFault},
        BadLine{"NoSlashAtTheEnd", "de\thttps://rdap.denic.de/v1\tx", "base URL 'https://rdap.denic.de/v1" + kUrlFault},
        BadLine{"NoHost", "de\thttps:///\tx", "base URL 'https:///" + kUrlFault},
        BadLine{"EmptyLabel", "de\thttps://rdap..de/\tx", "base URL 'https://rdap..de/" + kUrlFault},
        BadLine{"Ipv6WithoutBrackets", "de\thttps://2001:db8::1/\tx", "base URL 'https://2001:db8::1/" + kUrlFault},
        BadLine{"UserInfo", "de\thttps://user@rdap.denic.de/\tx", "base URL 'https://user@rdap.denic.de/" + kUrlFault},
        BadLine{"Query", "de\thttps://rdap.denic.de/?a=/\tx", "base URL 'https://rdap.denic.de/?a=/" + kUrlFault},
        BadLine{"BadPort", "de\thttps://rdap.denic.de:http/\tx", "base URL 'https://rdap.denic.de:http/" + kUrlFault},
        BadLine{"Blank", "de\thttps://rdap.denic.de/ x/\tx", "base URL 'https://rdap.denic.de/ x/" + kUrlFault},
        BadLine{"TldWithDot", "co.uk\thttps://rdap.nominet.uk/\tx", "TLD 'co.uk" + kTldFault},
        BadLine{"TldLeadingDot", ".de\thttps://rdap.denic.de/\tx", "TLD '.de" + kTldFault},
        BadLine{"TldOfDigits", "123\thttps://rdap.denic.de/\tx", "TLD '123" + kTldFault},
        BadLine{"TldEndingInHyphen", "de-\thttps://rdap.denic.de/\tx", "TLD 'de-" + kTldFault},
        BadLine{"TldEmpty", "\thttps://rdap.denic.de/\tx", "TLD '" + kTldFault},
        BadLine{"TwoColumns", "de\thttps://rdap.denic.de/", "expected 3 tab-separated columns, found 2"},
        BadLine{"FourColumns", "de\thttps://rdap.denic.de/\tx\ty", "expected 3 tab-separated columns, found 4"},
        BadLine{"Empty", "", "expected 3 tab-separated columns, found 0"},
        BadLine{"Nul", std::string("de\thttps://rdap.denic.de/\t\0", 27), "holds a NUL byte; a table must be plain text"},
        BadLine{"SecondRowOfATld", "CO\thttps://rdap.other.test/\tx", "TLD 'co' has a row already, on line 2"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SupplementTableTest, AMissingHeaderIsAFaultAndTheFirstLineARow)
{
    const Read read = ReadTable("de\thttps://rdap.denic.de/\tx\n");
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_EQ(read.faults[0].line, 1);
    EXPECT_EQ(read.faults[0].reason, "the header must be the columns tld, base_url, evidence");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].tld, "de");
    // Empty text gives one fault too, not a second one for a line without columns.
    EXPECT_EQ(ReadTable("").faults.size(), 1u);
}

}  // namespace
