/*
 * Runs RefreshBootstrap() against a local HTTPS server and compares what it reports with what it
 * leaves on disk. The fixture trusts one test CA, maps iana.test to the server and publishes four
 * good registries; a test then spoils one part of this and runs the refresh. The outcome is read
 * from the result's done, lines and failure, and from the files in the user's folder. The refresh
 * is held to all or nothing: either the four files are written, or the folder stays as it was. The
 * server must be running before its port can go into the host mapping or the source URL.
 */
#include "platform/net/NetSeams.h"
#include "rdap/BootstrapRefresh.h"
#include "rdap/RdapBootstrap.h"

#include "BootstrapRegistries.h"
#include "tests/support/DataHome.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::DataHome;
using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;

// Later than the publication dates of the shipped copies, the latest of which is
// 2026-07-23T02:00:03Z in the lines expected below, so a registry with this date passes the check
// against older ones.
constexpr const char* kNewer = "2026-09-01T00:00:00Z";
constexpr const char* kFiles[] = {"dns.json", "ipv4.json", "ipv6.json", "asn.json"};

// Takes the publication date as an argument because the refresh compares dates. The services come
// as comma-separated items without the outer brackets, which are added here.
std::string Registry(const std::string& publication, const std::string& services)
{
    return R"({"description": "test", "publication": ")" + publication + R"(", "version": "1.0", "services": [)" +
           services + "]}";
}

// The four registries as the source publishes them, each on a host of its own.
std::map<std::string, std::string> Published(const std::string& publication = kNewer)
{
    // The hosts occur in no other registry used here, so a serving host proves which file was
    // loaded. The dns.json names .de as well, a TLD that is otherwise served from the supplement.
    return {
        {"dns.json", Registry(publication, R"([["com", "de"], ["https://rdap.fresh.test/"]])")},
        {"ipv4.json", Registry(publication, R"([["192.0.2.0/24"], ["https://rdap.rir4.test/"]])")},
        {"ipv6.json", Registry(publication, R"([["2001:db8::/32"], ["https://rdap.rir6.test/"]])")},
        {"asn.json", Registry(publication, R"([["64496-64511"], ["https://rdap.rira.test/"]])")},
    };
}

std::string Contents(const std::filesystem::path& path)
{
    // Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// IANA's folder as iana.test on a local HTTPS server whose certificate only
// the test CA vouches for; the user's data folder is the test's own.
class BootstrapRefreshTest : public testing::Test {
public:
    // One CA is made for a whole suite and not for each test. The suite of the derived fault
    // fixture runs this again and gets a CA of its own.
    static void SetUpTestSuite() { authority = std::make_unique<TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

protected:
    // The order matters: the server needs a certificate from the CA, the mapping needs the port
    // the server got, and the answers need the server.
    void SetUp() override
    {
        netseams::TrustOnlyCertificates(authority->CertificateFile().c_str());
        m_server = std::make_unique<HttpsServer>(authority->Issue({"iana.test"}));
        netseams::MapHttpsHost("iana.test", m_server->Port(), "127.0.0.1");
        Publish(Published());
    }
    void TearDown() override
    {
        m_server.reset();
        // The seams are set through free functions and not held by the fixture, so without this
        // the trust and the host mapping would carry over into the next test.
        netseams::ResetNetSeams();
    }

    // Built anew at each call, so it follows m_server when a test puts another server in its
    // place. The trailing slash is needed, as the file's name is appended directly.
    std::string Source() const { return "https://iana.test:" + std::to_string(m_server->Port()) + "/rdap/"; }
    std::filesystem::path UserFolder() const { return m_data.Path("data-home/vantrel/rdap"); }
    void Publish(const std::map<std::string, std::string>& files)
    {
        // An answer set later for the same path takes the place of this one, which is how a test
        // spoils a single file after SetUp() has published them all.
        for (const auto& [name, text] : files) {
            m_server->Answer("/rdap/" + name, HttpsAnswer::Json(text));
        }
    }
    // The names and contents of what the user's folder holds.
    std::map<std::string, std::string> UserFiles() const
    {
        std::map<std::string, std::string> files;
        std::error_code error;
        // With the error code passed in, a folder that does not exist gives an empty map and not
        // an exception. A temporary file left behind would appear as an extra name and fail the
        // comparison.
        for (const auto& entry : std::filesystem::directory_iterator(UserFolder(), error)) {
            files[entry.path().filename().string()] = Contents(entry.path());
        }
        return files;
    }

    // Shared by the tests of a suite: made in SetUpTestSuite() and released in
    // TearDownTestSuite().
    static inline std::unique_ptr<TestCertificateAuthority> authority;
    DataHome m_data;
    std::unique_ptr<HttpsServer> m_server;
};

TEST_F(BootstrapRefreshTest, WritesAllFourIntoTheUsersFolderWithOneLineEach)
{
    const BootstrapRefresh refresh = RefreshBootstrap(Source());
    ASSERT_TRUE(refresh.done) << refresh.failure;
    // Compares names and bytes together, so the files must be stored just as served and with
    // nothing beside them.
    EXPECT_EQ(UserFiles(), Published());
    const std::string folder = UserFolder().string();
    const std::vector<std::string> lines = {
        "dns.json: 1 service, published 2026-09-01T00:00:00Z (the copy in use: 2026-07-23T02:00:03Z), written to " +
            folder + "/dns.json",
        "ipv4.json: 1 service, published 2026-09-01T00:00:00Z (the copy in use: 2019-06-07T19:00:02Z), written to " +
            folder + "/ipv4.json",
        "ipv6.json: 1 service, published 2026-09-01T00:00:00Z (the copy in use: 2024-11-01T22:00:01Z), written to " +
            folder + "/ipv6.json",
        "asn.json: 1 service, published 2026-09-01T00:00:00Z (the copy in use: 2026-03-14T14:00:01Z), written to " +
            folder + "/asn.json",
    };
    // The order of the lines counts as well: dns, ipv4, ipv6, asn.
    EXPECT_EQ(refresh.lines, lines);

    // The program reads them from now on, and IANA's new entry for .de wins
    // over the supplement's.
    const RdapBootstrap bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost({RdapQueryKind::Domain, "example.de", "domain/example.de"}), "rdap.fresh.test");
    EXPECT_EQ(bootstrap.ServingHost({RdapQueryKind::Ip, "192.0.2.1", "ip/192.0.2.1"}), "rdap.rir4.test");

    // The same publication again is no fault.
    const BootstrapRefresh again = RefreshBootstrap(Source());
    ASSERT_TRUE(again.done) << again.failure;
    // The copy in use is now the one the first run wrote, with the same date, so the line says "as
    // the copy in use" where it gave the shipped copy's date before.
    EXPECT_EQ(again.lines[0], "dns.json: 1 service, published 2026-09-01T00:00:00Z (as the copy in use), written to " +
                                  folder + "/dns.json");
}

TEST_F(BootstrapRefreshTest, FollowsARedirectToHttps)
{
    // Replaces the answer that SetUp() published, so the text can be had only by following the
    // redirect.
    m_server->Answer("/rdap/ipv6.json", HttpsAnswer::Redirect(301, Source() + "moved/ipv6.json"));
    m_server->Answer("/rdap/moved/ipv6.json", HttpsAnswer::Json(Published().at("ipv6.json")));
    const BootstrapRefresh refresh = RefreshBootstrap(Source());
    ASSERT_TRUE(refresh.done) << refresh.failure;
    // The redirected file must be stored as ipv6.json in the user's folder, with no trace of the
    // "moved/" in its URL.
    EXPECT_EQ(UserFiles(), Published());
}

// One file of the four that the source gets wrong, and what the failure says
// after the file's name and URL.
struct FaultCase {
    const char* name;
    const char* file;
    std::string answerText;  // served as the file; "" when answer says more
    // May hold the marks PORT and FOLDER, which Filled() replaces, because the port and the folder
    // are not known when the table is written.
    std::string failure;
    // Where set, it is served in place of answerText; it is for cases that need a status, a header
    // or a special body.
    std::optional<HttpsAnswer> answer = std::nullopt;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Joins the fixture with the parameter, so a fault case starts from four good registries and
// spoils one.
class BootstrapRefreshFaultTest : public BootstrapRefreshTest, public testing::WithParamInterface<FaultCase> {
protected:
    // The text with PORT as the server's port and FOLDER as the user's folder.
    std::string Filled(std::string text) const
    {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"PORT", std::to_string(m_server->Port())},
                                          std::pair<std::string, std::string>{"FOLDER", UserFolder().string()}}) {
            // The search goes on from the start of the value just put in, so a value must not
            // contain its own mark.
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }
};

// Each ends the refresh with its reason, and nothing is replaced: the user's
// own copy stays as it was, and nothing joins it.
TEST_P(BootstrapRefreshFaultTest, StopsTheRefreshAndReplacesNothing)
{
    const FaultCase& c = GetParam();
    // Dated between the shipped dns.json (2026-07-23) and kNewer (2026-09-01). It is therefore the
    // copy in use for dns.json, and OlderThanTheUsersCopy misses its date by one second.
    const std::string usersCopy = Registry("2026-08-01T00:00:00Z", R"([["com"], ["https://rdap.mine.test/"]])");
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", usersCopy);
    HttpsAnswer answer = c.answer.value_or(HttpsAnswer::Json(c.answerText));
    // A redirect carries its target in a header, which may hold the PORT mark.
    for (std::string& header : answer.headers) {
        header = Filled(header);
    }
    // The other three files stay good. A refresh that wrote files as they arrived would have
    // replaced dns.json before it met a fault in asn.json, and the last check would show it.
    m_server->Answer(std::string("/rdap/") + c.file, answer);

    const BootstrapRefresh refresh = RefreshBootstrap(Source());
    EXPECT_FALSE(refresh.done);
    EXPECT_TRUE(refresh.lines.empty());
    EXPECT_EQ(refresh.failure,
              std::string(c.file) + " from " + Source() + c.file + ": " + Filled(c.failure) + "; nothing replaced");
    EXPECT_EQ(UserFiles(), (std::map<std::string, std::string>{{"dns.json", usersCopy}}));
}

HttpsAnswer Redirect(int status, const std::string& location) { return HttpsAnswer::Redirect(status, location); }

HttpsAnswer Oversize(bool withLength)
{
    // One byte more than the 1048576 the failure text names, so the case sits right at the limit.
    HttpsAnswer answer = HttpsAnswer::Json(std::string(1024 * 1024 + 1, ' '));
    // Both settings must end in the same failure text, so the limit cannot rest on the stated
    // length alone.
    answer.withLength = withLength;
    return answer;
}

// Starts the reasons that concern the registry's own text. Faults of the transfer, and a date that
// is too old, come without it.
const std::string kForm = "not a bootstrap registry: ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, BootstrapRefreshFaultTest,
    testing::Values(
        FaultCase{"BadJson", "ipv6.json", R"({"version": "1.0", "services": [)", kForm + "not a JSON object"},
        FaultCase{"Html", "dns.json", "<html>Moved</html>", kForm + "not a JSON object"},
        FaultCase{"OtherVersion", "asn.json", R"({"version": "2.0", "publication": "2026-09-01T00:00:00Z",)"
                  R"( "services": [[["1-2"], ["https://a.test/"]]]})", kForm + "version is not \"1.0\""},
        FaultCase{"NoPublication", "asn.json", R"({"version": "1.0", "services": [[["1-2"], ["https://a.test/"]]]})",
                  kForm + "no publication date of the form 2026-07-23T02:00:03Z"},
        FaultCase{"PublicationNotADate", "asn.json", Registry("yesterday", R"([["1-2"], ["https://a.test/"]])"),
                  kForm + "no publication date of the form 2026-07-23T02:00:03Z"},
        FaultCase{"EntryOfAnotherRegistry", "ipv6.json", Registry(kNewer, R"([["192.0.2.0/24"], ["https://a.test/"]])"),
                  kForm + "service 1 entry '192.0.2.0/24' is not one of this registry"},
        FaultCase{"ReversedRange", "asn.json", Registry(kNewer, R"([["64511-64496"], ["https://a.test/"]])"),
                  kForm + "service 1 entry '64511-64496' is not one of this registry"},
        FaultCase{"ServiceOfThreeParts", "dns.json", Registry(kNewer, R"([["com"], ["https://a.test/"], []])"),
                  kForm + "service 1 is not [[entries], [base URLs]]"},
        FaultCase{"UrlWithoutSlash", "dns.json", Registry(kNewer, R"([["com"], ["https://a.test/com"]])"),
                  kForm + "service 1 base URL 'https://a.test/com' is not http or https ending in '/'"},
        FaultCase{"HttpOnly", "dns.json", Registry(kNewer, R"([["com"], ["http://a.test/"]])"),
                  kForm + "no service with an https base URL"},
        FaultCase{"OlderThanTheShippedCopy", "asn.json", Published("2020-01-01T00:00:00Z").at("asn.json"),
                  "published 2020-01-01T00:00:00Z, before the copy in use (" VANTREL_SHIPPED_RDAP
                  "/asn.json, published 2026-03-14T14:00:01Z)"},
        FaultCase{"OlderThanTheUsersCopy", "dns.json", Published("2026-07-31T23:59:59Z").at("dns.json"),
                  "published 2026-07-31T23:59:59Z, before the copy in use (FOLDER/dns.json, published "
                  "2026-08-01T00:00:00Z)"},
        FaultCase{"RedirectToHttp", "ipv4.json", "", "iana.test redirects to http://iana.test:PORT/rdap/ipv4.json, "
                  "which is not https", Redirect(302, "http://iana.test:PORT/rdap/ipv4.json")},
        FaultCase{"Oversize", "ipv4.json", "", "the file is larger than 1048576 bytes", Oversize(true)},
        FaultCase{"OversizeWithoutLength", "ipv4.json", "", "the file is larger than 1048576 bytes", Oversize(false)},
        FaultCase{"NotFound", "asn.json", "", "iana.test answered with status 404", HttpsAnswer::Json("", 404)}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(BootstrapRefreshTest, AFolderThatCannotBeWrittenIsAFailure)
{
    std::filesystem::create_directories(m_data.Path("data-home"));
    // A plain file takes the name of a folder on the way to vantrel/rdap, so creating the folder
    // has to fail. The temporary stream is closed at the end of the statement, before the refresh
    // runs.
    std::ofstream(m_data.Path("data-home/vantrel"), std::ios::binary) << "a file where the folder goes";
    const BootstrapRefresh refresh = RefreshBootstrap(Source());
    EXPECT_FALSE(refresh.done);
    // The downloads were good, so the failure names the folder and the system's reason, not a file
    // and its URL.
    EXPECT_EQ(refresh.failure, UserFolder().string() + ": Not a directory; nothing replaced");
}

TEST_F(BootstrapRefreshTest, AServerTheCaDoesNotVouchForIsRefused)
{
    // The certificate names the right host, and the fixture's CA remains the trusted one, so the
    // issuer is the single thing wrong.
    const TestCertificateAuthority stranger("Stranger CA");
    m_server = std::make_unique<HttpsServer>(stranger.Issue({"iana.test"}));
    // The new server has a port and answers of its own, so the mapping and the published files
    // must be set again. Otherwise the refresh could fail for want of a connection and not because
    // of the certificate.
    netseams::MapHttpsHost("iana.test", m_server->Port(), "127.0.0.1");
    Publish(Published());
    const BootstrapRefresh refresh = RefreshBootstrap(Source());
    EXPECT_FALSE(refresh.done);
    // The first file already fails, so dns.json is the one named.
    EXPECT_EQ(refresh.failure,
              "dns.json from " + Source() + "dns.json: the certificate of iana.test is not trusted; nothing replaced");
    EXPECT_TRUE(UserFiles().empty());
}

}  // namespace
