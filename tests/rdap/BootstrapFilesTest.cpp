/*
 * Checks which copy of the bootstrap files RdapBootstrap::LoadInstalled() settles on when several
 * folders offer one. A test lays out files under a DataHome, loads, and then reads the choice back
 * through ServingHost(), since the copies name different hosts. The order under test runs from the
 * user's data folder through the system's data folders to the copy beside the program, decided
 * separately for each file, and row by row for the supplement. Files must be in place before
 * LoadInstalled() is called. The broken copies further down also pin the exact text on standard
 * error.
 */
#include "rdap/RdapBootstrap.h"

#include "BootstrapRegistries.h"
#include "tests/support/DataHome.h"
#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace {

using testsupport::DataHome;

std::string TldAt(const std::string& tld, const std::string& host)
{
    return bootstrap_registries::Registry(R"([[")" + tld + R"("], ["https://)" + host + R"(/"]])");
}

std::string ComAt(const std::string& host) { return TldAt("com", host); }

RdapQuery Domain(const std::string& name) { return RdapQuery{RdapQueryKind::Domain, name, "domain/" + name}; }

std::string Supplement(const std::string& rows) { return "tld\tbase_url\tevidence\n" + rows; }

// Differs in host between the user's, the system's and the shipped copy, so the host that serves
// it tells which dns.json was read.
const RdapQuery kCom{RdapQueryKind::Domain, "example.com", "domain/example.com"};
const RdapQuery kIpv4{RdapQueryKind::Ip, "192.0.2.1", "ip/192.0.2.1"};

class BootstrapFilesTest : public testing::Test {
protected:
    // The full path under which the loader finds and reports a user's file. The tests write
    // through m_data with "rdap/..." below "data-home", and the messages name the same file with
    // the "vantrel" folder in between.
    std::string UserFile(const std::string& name) const { return m_data.Path("data-home/vantrel/rdap/" + name); }

    DataHome m_data;
};

TEST_F(BootstrapFilesTest, TheUsersCopyComesBeforeTheSystemsFileByFile)
{
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", ComAt("rdap.user.test"));
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    // The user's folder has no ipv4.json, so this one must still be found: a user's dns.json does
    // not hide the system's other registries.
    m_data.Write(m_data.Path("data-dirs"), "rdap/ipv4.json", bootstrap_registries::kIpv4);
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(kCom), "rdap.user.test");
    EXPECT_EQ(bootstrap.ServingHost(kIpv4), "rdap.rir2.test");
}

TEST_F(BootstrapFilesTest, WithoutXdgDataHomeTheUsersCopyIsUnderHome)
{
    // With the variable gone the loader has to fall back to .local/share under the home folder,
    // which must still come before the system's folders.
    m_data.Unset("XDG_DATA_HOME");
    m_data.Write(m_data.Path("home/.local/share"), "rdap/dns.json", ComAt("rdap.user.test"));
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.user.test");
}

TEST_F(BootstrapFilesTest, DataDirsAreReadInTheirOrder)
{
    // A relative folder counts for nothing, even where it exists.
    const auto workingFolder = std::filesystem::current_path();
    // The relative folder exists only as seen from here. Without this step it would be passed over
    // simply for being absent, and the test would prove nothing.
    std::filesystem::current_path(m_data.Path(""));
    // The list holds four elements: first, an empty one, the relative one, and second. The
    // relative one stands before second, so if it counted, rdap.relative.test would be the answer
    // below.
    m_data.Set("XDG_DATA_DIRS", m_data.Path("first") + "::relative/share:" + m_data.Path("second"));
    m_data.Write(m_data.Path("second"), "rdap/dns.json", ComAt("rdap.second.test"));
    m_data.Write("relative/share", "rdap/dns.json", ComAt("rdap.relative.test"));
    // The first folder holds no file yet, so the search has to go on past it instead of stopping
    // at the first element.
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.second.test");
    m_data.Write(m_data.Path("first"), "rdap/dns.json", ComAt("rdap.first.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.first.test");
    // The working folder belongs to the whole process, so later tests would inherit the change.
    // The checks above are EXPECTs, which do not return early, so a failed one still reaches this
    // line.
    std::filesystem::current_path(workingFolder);
}

TEST_F(BootstrapFilesTest, AUsersCopyThatIsNoRegistryIsPassedOver)
{
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", "<html>moved</html>");
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    // Keeps the loader's complaint out of the test's output. Its wording is checked in
    // BrokenUserCopyTest, so the captured text is dropped here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.system.test");
    testing::internal::GetCapturedStderr();
}

TEST_F(BootstrapFilesTest, WithNoneInTheDataDirectoriesTheCopyBesideTheProgramServes)
{
    // Nothing was written, so the three answers come from the shipped dns.json, the shipped
    // ipv4.json and the shipped supplement, in that order.
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(kCom), "rdap.verisign.com");
    EXPECT_EQ(bootstrap.ServingHost(kIpv4), "rdap.arin.net");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.de")), "rdap.denic.de");
}

// A user's supplement row replaces the shipped row of its TLD alone; a TLD
// the shipped supplement lacks joins.
TEST_F(BootstrapFilesTest, TheUsersSupplementComesBeforeTheShippedOneRowByRow)
{
    // The first row has an empty third column and must count all the same. The .de base URL has a
    // path of its own, so that BaseUrl() below shows the whole URL was taken over and not just the
    // host.
    m_data.Write(m_data.Path("data-home"), "rdap/supplement.tsv",
                 Supplement("de\thttps://rdap.user.test/de/\t\nzz\thttps://rdap.zz.test/\tmy own\n"));
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.de")), "rdap.user.test");
    EXPECT_EQ(bootstrap.BaseUrl("rdap.user.test", Domain("example.de")), "https://rdap.user.test/de/");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.zz")), "rdap.zz.test");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.io")), "rdap.identitydigital.services");
}

// Where the registry in use names a TLD, its service serves it, whatever
// any supplement says; the supplement's host is not listed for it.
TEST_F(BootstrapFilesTest, IanasEntryWinsOverASupplementRow)
{
    // This dns.json stands in for the whole shipped one, so .de is the one TLD it names. That
    // leaves .io to the supplement, where the user's row wins.
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", TldAt("de", "rdap.iana-listed.test"));
    m_data.Write(m_data.Path("data-home"), "rdap/supplement.tsv",
                 Supplement("de\thttps://rdap.user.test/\tmine\nio\thttps://rdap.io.test/\tmine\n"));
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.de")), "rdap.iana-listed.test");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.io")), "rdap.io.test");
    // Two .de rows have lost: the user's to the registry, the shipped one to the user's. Neither
    // host may show up in the list, or it would offer a host that serves nothing.
    const auto hosts = bootstrap.Hosts();
    EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "rdap.user.test"), 0);
    EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "rdap.denic.de"), 0);
}

TEST_F(BootstrapFilesTest, ABadSupplementRowIsSkippedWithOneLine)
{
    m_data.Write(m_data.Path("data-home"), "rdap/supplement.tsv",
                 Supplement("de\thttp://rdap.user.test/\tplain\nzz\thttps://rdap.zz.test/\tmine\n"));
    testing::internal::CaptureStderr();
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "vantrel: " + UserFile("supplement.tsv") +
                        ":2: base URL 'http://rdap.user.test/' is not an https URL with a host, ending in '/'; "
                        "row skipped\n");
    // A skipped row counts as absent, so the shipped .de row stays in force instead of being
    // replaced by nothing.
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.de")), "rdap.denic.de");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.zz")), "rdap.zz.test");
}

// What a user's copy may be instead of a registry or a table, and the words
// its one line on standard error gives.
struct BrokenCopy {
    const char* name;
    const char* file;
    std::string text;  // written as the file; "" for none
    // The part of the message between the file's path and "; file skipped".
    const char* reason;
    enum class Kind { Text, Fifo, Folder } kind = Kind::Text;
};

// GoogleTest calls this to show a parameter; without it a failure would print the struct's raw
// bytes.
void PrintTo(const BrokenCopy& c, std::ostream* out) { *out << c.name; }

class BrokenUserCopyTest : public BootstrapFilesTest, public testing::WithParamInterface<BrokenCopy> {};

// Each is passed over, with one line that names it and says why, for the
// shipped copy, so a FIFO holds nothing up.
TEST_P(BrokenUserCopyTest, IsSkippedWithOneLineForTheShippedCopy)
{
    const BrokenCopy& c = GetParam();
    const std::string path = UserFile(c.file);
    // The FIFO and folder cases create only the last part of the path, so the folders above it
    // must exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Declared outside the switch so that the Fifo object is still alive when LoadInstalled()
    // meets the path.
    std::unique_ptr<testsupport::Fifo> fifo;
    switch (c.kind) {
    case BrokenCopy::Kind::Text: m_data.Write(m_data.Path("data-home"), std::string("rdap/") + c.file, c.text); break;
    case BrokenCopy::Kind::Fifo:
        fifo = std::make_unique<testsupport::Fifo>(path);
        ASSERT_TRUE(fifo->Made());
        break;
    case BrokenCopy::Kind::Folder: std::filesystem::create_directory(path); break;
    }
    testing::internal::CaptureStderr();
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vantrel: " + path + ": " + c.reason + "; file skipped\n");
    // Three files are probed whichever one is broken, which shows that the fault stays with its
    // own file and the others still load.
    EXPECT_EQ(bootstrap.ServingHost(kCom), "rdap.verisign.com");
    EXPECT_EQ(bootstrap.ServingHost(kIpv4), "rdap.arin.net");
    EXPECT_EQ(bootstrap.ServingHost(Domain("example.de")), "rdap.denic.de");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Copies, BrokenUserCopyTest,
    testing::Values(
        BrokenCopy{"NotJson", "dns.json", "<html>moved</html>", "not valid JSON"},
        BrokenCopy{"CutShort", "dns.json", R"({"services": [[["com"], ["https://rdap.a.test/"]])", "not valid JSON"},
        BrokenCopy{"NoServices", "ipv4.json", R"({"version": "1.0", "service": []})",
                   "no list of services, so no bootstrap registry"},
        BrokenCopy{"HttpOnly", "dns.json", bootstrap_registries::Registry(R"([["com"], ["http://rdap.a.test/"]])"),
                   "no service with an HTTPS base URL"},
        BrokenCopy{"TooLarge", "dns.json", std::string(1024 * 1024 + 1, ' '), "larger than 1048576 bytes"},
        BrokenCopy{"RegistryFifo", "dns.json", "", "not a regular file", BrokenCopy::Kind::Fifo},
        BrokenCopy{"RegistryFolder", "asn.json", "", "not a regular file", BrokenCopy::Kind::Folder},
        BrokenCopy{"SupplementFifo", "supplement.tsv", "", "not a regular file", BrokenCopy::Kind::Fifo},
        BrokenCopy{"SupplementFolder", "supplement.tsv", "", "not a regular file", BrokenCopy::Kind::Folder}),
    [](const testing::TestParamInfo<BrokenCopy>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
