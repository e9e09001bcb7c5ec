#include "servers/HostCharsets.h"

#include "tests/support/DataHome.h"
#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

namespace {

const std::string kHeader = "host\tcharset\tevidence\n";

// The user's data directories point into a folder of the test's own, so the
// machine's tables play no part; a table is written under either of them
// ("data-home" or "data-dirs").
class HostCharsetTest : public testing::Test {
protected:
    void Write(const char* where, const std::string& table) const
    {
        m_data.Write(m_data.Path(where), "charsets.tsv", table);
    }

    std::filesystem::path TablePath(const char* where) const
    {
        return std::filesystem::path(m_data.Path(where)) / "vantrel" / "charsets.tsv";
    }

    testsupport::DataHome m_data;
};

TEST_F(HostCharsetTest, TheProgramsTableNamesTheRegistriesCharsets)
{
    EXPECT_EQ(HostCharset("whois.nic.hu"), "ISO-8859-2");
    EXPECT_EQ(HostCharset("WHOIS.JPRS.JP"), "ISO-2022-JP");
    EXPECT_EQ(HostCharset("whois.kr"), "windows-949");
    EXPECT_EQ(HostCharset("whois.kg"), "windows-1251");
    EXPECT_EQ(HostCharset("whois.nic.tr"), "ISO-8859-9");
    EXPECT_EQ(HostCharset("whois.net.ua"), "KOI8-U");
    EXPECT_EQ(HostCharset("whois.pir.org"), "");
}

// The user's rows come first, row by row: a host without a user's row keeps
// the program's charset, and the home table comes before the system's.
TEST_F(HostCharsetTest, UserTablesTakePrecedenceRowByRow)
{
    Write("data-home", kHeader + "whois.nic.hu\twindows-1250\tmine\n");
    Write("data-dirs", kHeader + "whois.nic.hu\tISO-8859-4\ts\nwhois.kr\tEUC-KR\ts\nwhois.example.org\tKOI8-R\ts\n");
    EXPECT_EQ(HostCharset("whois.nic.hu"), "windows-1250");
    EXPECT_EQ(HostCharset("whois.kr"), "EUC-KR");
    EXPECT_EQ(HostCharset("whois.example.org"), "KOI8-R");
    EXPECT_EQ(HostCharset("whois.jprs.jp"), "ISO-2022-JP");
}

TEST_F(HostCharsetTest, ABadUserRowIsSkippedWithOneLineOnStandardError)
{
    Write("data-home", kHeader + "whois.nic.hu\tno-such-charset\tmine\nwhois.kr\tEUC-KR\tmine\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(HostCharset("whois.nic.hu"), "ISO-8859-2");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("vantrel/charsets.tsv:2: charset 'no-such-charset' is not one the converter opens; row "
                          "skipped\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    EXPECT_EQ(HostCharset("whois.kr"), "EUC-KR");
}

// A table that is no regular file is skipped at once with one line, and the
// next data folder's table still counts: here the home table is a named pipe
// with a writer waiting to open it, and the system's is a folder.
TEST_F(HostCharsetTest, ATableThatIsNoRegularFileIsSkippedWithoutWaiting)
{
    std::filesystem::create_directories(TablePath("data-home").parent_path());
    testsupport::Fifo fifo(TablePath("data-home").string());
    ASSERT_TRUE(fifo.Made());
    std::thread writer([&fifo] {
        const int pipe = ::open(fifo.Path().c_str(), O_WRONLY | O_CLOEXEC);
        if (pipe >= 0)
            ::close(pipe);
    });
    std::filesystem::create_directories(TablePath("data-dirs"));

    testing::internal::CaptureStderr();
    const std::string charset = HostCharset("whois.nic.hu");
    const std::string errors = testing::internal::GetCapturedStderr();
    // Lets the writer go, whether or not the lookup opened the pipe.
    ASSERT_TRUE(fifo.OpenReader());
    writer.join();

    EXPECT_EQ(charset, "ISO-8859-2");
    EXPECT_EQ(errors, "vantrel: " + TablePath("data-home").string() + ": not a regular file; table skipped\n" +
                          "vantrel: " + TablePath("data-dirs").string() + ": not a regular file; table skipped\n");
}

}  // namespace
