/*
 * Checks how ReadCharsetTable turns text into rows and faults, whether the table built into the
 * program agrees with its data file, and how the generator program behaves at build time. The
 * reader tests pass text directly and collect faults through a callback. The generator tests go
 * through Generate, which writes a table to a temporary file, runs the program in a shell and
 * returns its exit code and messages. The reader skips a bad line and goes on, whereas the
 * generator must end with status 1.
 */
#include "servers/CharsetTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kHeader = "host\tcharset\tevidence\n";

struct BadLine {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the suite
    // and free of blanks and punctuation.
    const char* name;
    // Held as a std::string because the NulByte case has text behind its NUL. The length given
    // there keeps those bytes, where a plain C string would stop at the NUL.
    std::string line;
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// It prints the case's name in place of the object's bytes.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class BadLineTest : public testing::TestWithParam<BadLine> {};

// A bad line is reported with its number and reason and gives no row; the
// rows around it are still read.
TEST_P(BadLineTest, IsReportedAndSkipped)
{
    std::vector<CharsetFault> faults;
    const std::vector<CharsetRow> rows = ReadCharsetTable(
        kHeader + "whois.example.hu\tISO-8859-2\te\n" + GetParam().line + "\nwhois.example.jp\tISO-2022-JP\te\n",
        [&](const CharsetFault& fault) { faults.push_back(fault); });
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, 3);
    // Only as much of the reason as the case spells out is compared, so "charset '' is not"
    // matches any longer reason that starts so. A reason shorter than the expected text still
    // fails, as substr stops at its end.
    EXPECT_EQ(faults[0].reason.substr(0, GetParam().reason.size()), GetParam().reason);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].host, "whois.example.jp");
    EXPECT_EQ(rows[1].line, 4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    testing::Values(BadLine{"TooFewColumns", "whois.nic.hu\tISO-8859-2", "expected 3 tab-separated columns, found 2"},
                    BadLine{"TooManyColumns", "whois.nic.hu\tISO-8859-2\te\tx", "expected 3 tab-separated columns, found 4"},
                    BadLine{"Blank", "", "expected 3 tab-separated columns, found 0"},
                    BadLine{"HostWithABlank", "whois nic.hu\tISO-8859-2\te", "host 'whois nic.hu' is not a host name"},
                    BadLine{"HostOfOneLabel", "localhost\tISO-8859-2\te", "host 'localhost' is not a host name"},
                    BadLine{"HostWithAnEmptyLabel", "whois..hu\tISO-8859-2\te", "host 'whois..hu' is not"},
                    BadLine{"DottedAddress", "192.0.2.43\tISO-8859-2\te", "host '192.0.2.43' is not a host name"},
                    BadLine{"HostLabelEndingInAHyphen", "whois-.nic.hu\tISO-8859-2\te", "host 'whois-.nic.hu' is not"},
                    BadLine{"UnknownCharset", "whois.nic.hu\tISO-8859-99\te", "charset 'ISO-8859-99' is not one the converter opens"},
                    // The converter library opens its default for an empty name.
                    BadLine{"EmptyCharset", "whois.nic.hu\t\te", "charset '' is not"},
                    BadLine{"CharsetWithAQuote", "whois.nic.hu\tISO\"8859\te", "charset 'ISO\"8859' is not"},
                    BadLine{"Duplicate", "WHOIS.example.hu\twindows-1250\te", "host 'whois.example.hu' has a row already, on line 2"},
                    BadLine{"NulByte", std::string("whois.nic.hu\tISO-8859-2\te\0x", 28), "holds a NUL byte"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CharsetTableTest, ReadsRowsInLowerCaseWhateverTheLineEnds)
{
    // One line break is CR LF, one is LF, and the last line has none. The host must come back in
    // lower case and the charset as written. The empty evidence at the end is accepted here,
    // though the generator refuses it.
    const std::vector<CharsetRow> rows = ReadCharsetTable(
        "host\tcharset\tevidence\r\nWhois.KR\twindows-949\tcaptured replies\r\nwhois.jprs.jp\tISO-2022-JP\t",
        [](const CharsetFault& fault) { ADD_FAILURE() << fault.line << ": " << fault.reason; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].host, "whois.kr");
    EXPECT_EQ(rows[0].charset, "windows-949");
    EXPECT_EQ(rows[0].evidence, "captured replies");
    EXPECT_EQ(rows[1].charset, "ISO-2022-JP");
    EXPECT_EQ(rows[1].evidence, "");
}

TEST(CharsetTableTest, AMissingHeaderIsReportedAndTheFirstLineReadAsARow)
{
    std::vector<CharsetFault> faults;
    const std::vector<CharsetRow> rows =
        ReadCharsetTable("whois.kr\twindows-949\te\n", [&](const CharsetFault& fault) { faults.push_back(fault); });
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].reason, "the header must be the three columns host, charset, evidence");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].host, "whois.kr");
}

// An empty file, a final line break alone included, is one fault: its header is missing.
TEST(CharsetTableTest, AnEmptyTableIsReportedOnceAndHasNoRows)
{
    for (const std::string_view text : {std::string_view(), std::string_view("\n")}) {
        std::vector<CharsetFault> faults;
        const std::vector<CharsetRow> rows =
            ReadCharsetTable(text, [&](const CharsetFault& fault) { faults.push_back(fault); });
        ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(text);
        EXPECT_EQ(faults[0].line, 1);
        EXPECT_EQ(faults[0].reason, "the header must be the three columns host, charset, evidence");
        EXPECT_TRUE(rows.empty());
    }
}

TEST(CharsetTableTest, TheProgramsTableHoldsTheRowsOfItsDataFile)
{
    std::ifstream data(CHARSET_DATA);
    // The stream buffer iterators copy each character, blanks and line breaks included, which
    // formatted reading with >> would drop.
    const std::string text{std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>()};
    const std::vector<CharsetRow> rows = ReadCharsetTable(text, [](const CharsetFault&) {});
    const std::span<const BuiltInCharset> builtIn = BuiltInCharsets();
    // The loop pairs the two tables by position, so they must agree in size and in order. ASSERT
    // stops the test before a shorter table is read past its end.
    ASSERT_EQ(builtIn.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(builtIn[i].host, rows[i].host);
        EXPECT_EQ(builtIn[i].charset, rows[i].charset);
    }
    // A data file that did not open gives empty text and no rows, which would match an empty
    // built-in table. The minimum of 5 rows makes that case fail.
    ASSERT_GE(rows.size(), 5u);
}

struct Generated {
    // The generator's exit code, or -1 if it did not start or did not exit normally, for example
    // when a signal ended it.
    int status;
    std::string output;
};

// Runs the generator on table, saved as name.tsv, for name.cpp in outputFolder.
// Each test has its own name: the tests run side by side.
Generated Generate(const std::string& table, const std::string& name = "charsets_case",
                   const std::string& outputFolder = testing::TempDir())
{
    const std::string input = testing::TempDir() + name + ".tsv";
    const std::string output = outputFolder + name + ".cpp";
    // The temporary stream is closed at the end of this statement, so the table is written out
    // before the generator opens it. Binary mode keeps the line ends as given.
    std::ofstream(input, std::ios::binary) << table;
    // popen in mode "r" passes on standard output only, so 2>&1 is needed to catch messages on
    // standard error.
    const std::string command = std::string(GENERATE_CHARSET_TABLE) + " " + input + " " + output + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "the generator did not start"};
    }
    std::string messages;
    char chunk[256];
    // Each call reads at most 255 characters, so a longer line arrives in pieces that are joined
    // again. Reading to the end before pclose keeps the generator from blocking on a full pipe.
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        messages += chunk;
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256, and
    // WEXITSTATUS turns it back into 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages};
}

// The build stops on any line that is no row, and on a row without evidence,
// naming the file and the line.
TEST(CharsetTableGeneratorTest, StopsTheBuildOnABadRow)
{
    const Generated unknown = Generate(kHeader + "whois.nic.hu\tISO-8859-2\te\nwhois.kr\tKS-0000\te\n");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("charsets_case.tsv:3: charset 'KS-0000' is not one the converter opens"),
              std::string::npos)
        << unknown.output;
    const Generated noEvidence = Generate(kHeader + "whois.nic.hu\tISO-8859-2\t\n");
    EXPECT_EQ(noEvidence.status, 1);
    EXPECT_NE(noEvidence.output.find(":2: host 'whois.nic.hu' has no evidence"), std::string::npos)
        << noEvidence.output;
    // The same row with evidence must pass, which shows that the missing evidence alone caused the
    // status 1 above.
    EXPECT_EQ(Generate(kHeader + "whois.nic.hu\tISO-8859-2\te\n").status, 0);
}

// A table the generator cannot write stops the build too, naming the file.
TEST(CharsetTableGeneratorTest, StopsTheBuildWhenItCannotWriteTheTable)
{
    // Only the output path leads into the folder that does not exist. The input still goes to the
    // temporary folder, so the generator can read its table and fails at writing.
    const Generated unwritable = Generate(kHeader + "whois.nic.hu\tISO-8859-2\te\n", "charsets_unwritable",
                                          testing::TempDir() + "no_such_folder/");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.output.find("no_such_folder/charsets_unwritable.cpp: cannot be written"), std::string::npos)
        << unwritable.output;
}

}  // namespace
