#include "tests/app/QuerySessionFixture.h"
#include "tests/app/RdapBootstrapFiles.h"
#include "tests/app/WaitWatch.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/WhoisServer.h"

#include "platform/net/NetSeams.h"
#include "rdap/RdapRender.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;

namespace {

const char kTimeoutMessage[] = "Interrupted function call - (User configured connection-timeout) .";
const char kRegistrar[] = "rdap.markmonitor.com";

// The names the local HTTPS server answers for: test registries' hosts and a
// registrar's.
const std::vector<std::string> kServedHosts = {
    "rdap.verisign.com", "rdap.centralnic.com", "rdap.arin.net", "rdap.db.ripe.net", kRegistrar,
};

// The server's certificate is for those and for localhost, which no seam
// excuses: the look-ups find it at 127.0.0.1, as a resolver would.
std::vector<std::string> CertifiedHosts()
{
    std::vector<std::string> hosts = kServedHosts;
    hosts.push_back("localhost");
    return hosts;
}

// "{port}" in a case's text stands for the local server's port.
std::string WithPort(std::string text, std::uint16_t port)
{
    for (std::size_t at = text.find("{port}"); at != std::string::npos; at = text.find("{port}", at))
        text.replace(at, 6, std::to_string(port));
    return text;
}

// A thick registry's domain answer; with a registrar URL, it links to it.
std::string RegistryAnswer(const std::string& registrarUrl = "")
{
    std::string links = R"({"value": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM", "rel": "self",)"
                        R"( "href": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM",)"
                        R"( "type": "application/rdap+json"})";
    if (!registrarUrl.empty())
        links += R"(, {"value": ")" + registrarUrl + R"(", "rel": "related", "href": ")" + registrarUrl +
                 R"(", "type": "application/rdap+json"})";
    return R"({"objectClassName": "domain", "handle": "2336799_DOMAIN_COM-VRSN", "ldhName": "EXAMPLE.COM",)"
           R"( "links": [)" +
           links +
           R"(], "status": ["client delete prohibited", "client transfer prohibited"],)"
           R"( "events": [{"eventAction": "registration", "eventDate": "1995-08-14T04:00:00Z"},)"
           R"( {"eventAction": "expiration", "eventDate": "2026-08-13T04:00:00Z"}],)"
           R"( "nameservers": [{"objectClassName": "nameserver", "ldhName": "A.IANA-SERVERS.NET"}],)"
           R"( "secureDNS": {"delegationSigned": true}})";
}

// The registrar's answer for the same domain, with the registrant's contact.
const std::string kRegistrarAnswer =
    R"({"objectClassName": "domain", "ldhName": "example.com", "entities": [{"objectClassName": "entity",)"
    R"( "roles": ["registrant"], "vcardArray": ["vcard", [["version", {}, "text", "4.0"],)"
    R"( ["fn", {}, "text", "Jördis Exampleperson"], ["email", {}, "text", "jordis@example.com"]]]}]})";

// The main window's RDAP group on the test registries. Their base URLs are
// on a local HTTPS server that answers for the hosts above with a certificate
// of a test CA, which the look-ups trust instead of the system's store; the
// others fail in their own ways: rdap.nominet.uk is no known name,
// rdap.jisc.ac.uk refuses connections, rdap.apnic.net shows a certificate of
// another CA, rdap.lacnic.net one made out for rdap.other.example.
class RdapLookUpTest : public QuerySessionTest {
public:
    static void SetUpTestSuite()
    {
        authority = std::make_unique<TestCertificateAuthority>();
        stranger = std::make_unique<TestCertificateAuthority>("Unknown CA");
    }
    static void TearDownTestSuite()
    {
        authority.reset();
        stranger.reset();
    }

protected:
    RdapLookUpTest()
        : m_server(authority->Issue(CertifiedHosts())),
          m_untrusted(stranger->Issue({"rdap.apnic.net"})),
          m_misnamed(authority->Issue({"rdap.other.example"})),
          m_refusingPort(testsupport::RefusingPort()),
          m_files(m_server.Port(), 0,
                  {{"rdap.apnic.net", m_untrusted.Port()},
                   {"rdap.lacnic.net", m_misnamed.Port()},
                   {"rdap.jisc.ac.uk", m_refusingPort}})
    {
        netseams::TrustOnlyCertificates(authority->CertificateFile().c_str());
        for (const std::string& host : kServedHosts)
            netseams::MapHttpsHost(host.c_str(), m_server.Port(), "127.0.0.1");
        netseams::MapHttpsHost("rdap.apnic.net", m_untrusted.Port(), "127.0.0.1");
        netseams::MapHttpsHost("rdap.lacnic.net", m_misnamed.Port(), "127.0.0.1");
        netseams::MapHttpsHost("rdap.jisc.ac.uk", m_refusingPort, "127.0.0.1");
        netseams::ResolveHttpsHost("localhost", m_server.Port(), "127.0.0.1");
    }

    std::string Url(const std::string& host, const std::string& path) const
    {
        return "https://" + host + ":" + std::to_string(m_server.Port()) + path;
    }
    // The list item of a served host: the bootstrap's host names its port.
    std::string Item(const std::string& host) const { return host + ":" + std::to_string(m_server.Port()); }

    // Types the query, shows the RDAP group and double-clicks the selected
    // service, or the one given.
    void LookUp(const char* query, const std::string& host = "")
    {
        SetText(IDC_QUERY, query);
        QTest::mouseClick(Control(m_dlg, IDC_RAD_RDAP), Qt::LeftButton);
        if (!host.empty())
            SelectItem(Item(host));
        if (m_dlg.m_lstServers.GetCurSel() != LB_ERR)
            m_dlg.m_lstServers.GetText(m_dlg.m_lstServers.GetCurSel(), m_strServer);
        DoubleClickServer();
    }
    void SelectItem(const std::string& item)
    {
        CString text;
        for (int i = 0; i < m_dlg.m_lstServers.GetCount(); ++i) {
            m_dlg.m_lstServers.GetText(i, text);
            if (text.Bytes() == item)
                m_dlg.m_lstServers.SetCurSel(i);
        }
    }
    // The window as every look-up leaves it: base caption, normal pointer,
    // the session's controls enabled.
    void ExpectIdle()
    {
        EXPECT_EQ(m_dlg.Widget()->windowTitle(), QString("Vantrel"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        for (int id : kSessionControls)
            EXPECT_TRUE(Control(m_dlg, id)->isEnabled()) << id;
    }

    static inline std::unique_ptr<TestCertificateAuthority> authority;
    static inline std::unique_ptr<TestCertificateAuthority> stranger;
    HttpsServer m_server;
    HttpsServer m_untrusted;
    HttpsServer m_misnamed;
    std::uint16_t m_refusingPort;
    RdapBootstrapFiles m_files;
};

TEST_F(RdapLookUpTest, ShowsTheRegistrysAnswerAndThenTheRegistrars)
{
    const std::string registrarUrl = Url(kRegistrar, "/rdap/domain/EXAMPLE.COM");
    const std::string registry = RegistryAnswer(registrarUrl);
    m_server.Answer("/com/v1/domain/example.com", HttpsAnswer::Json(registry));
    m_server.Answer("/rdap/domain/EXAMPLE.COM", HttpsAnswer::Json(kRegistrarAnswer));
    Run([&] {
        WatchCaptions();
        LookUp("Example.COM");
        EXPECT_EQ(BoxTexts(), std::vector<CString>{});

        const std::string shown = ResultText().Bytes();
        const std::string registryText = RenderRdapAnswer(registry);
        const std::string registrarText = RenderRdapAnswer(kRegistrarAnswer);
        EXPECT_TRUE(shown.starts_with(registryText)) << shown;
        EXPECT_TRUE(shown.ends_with(registrarText)) << shown;
        // Between the two, a heading line that names the registrar's host.
        ASSERT_GE(shown.size(), registryText.size() + registrarText.size());
        const std::string between =
            shown.substr(registryText.size(), shown.size() - registryText.size() - registrarText.size());
        EXPECT_NE(between.find(kRegistrar), std::string::npos) << between;
        EXPECT_TRUE(between.ends_with("\r\n")) << between;

        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(std::to_string(registry.size() + kRegistrarAnswer.size())));
        EXPECT_TRUE(ResultEnabled());
        ExpectIdle();
    });

    const std::vector<std::string> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("GET /com/v1/domain/example.com HTTP/1.1\r\n")) << requests[0];
    EXPECT_NE(requests[0].find("\r\nAccept: application/rdap+json"), std::string::npos) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /rdap/domain/EXAMPLE.COM HTTP/1.1\r\n")) << requests[1];

    // The captions name the service, then the registrar; all along the wait
    // cursor is on, the controls are disabled and one deadline runs, the
    // time-out field's.
    const QString base = "Vantrel";
    ASSERT_EQ(m_captions.size(), 3u);
    EXPECT_EQ(m_captions[0].caption, base + " - Searching for " + m_strServer.GetString() + " ...    PLEASE WAIT");
    EXPECT_EQ(m_captions[1].caption, base + " - Searching for " + kRegistrar + " ...    PLEASE WAIT");
    EXPECT_EQ(m_captions[2].caption, base);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(m_captions[i].enabled, std::vector<bool>(std::size(kSessionControls), false)) << i;
    EXPECT_TRUE(m_captions[1].bWaitCursor);
    EXPECT_EQ(m_captions[1].nDeadlinePeriod, 20000u);
    EXPECT_EQ(m_captions[2].enabled, std::vector<bool>(std::size(kSessionControls), true));
}

struct RegistrarFailureCase {
    const char* name;
    std::function<HttpsAnswer()> answer;
    const char* line;                // what the view says in the registrar's place
    const char* link = nullptr;      // the registry's link, when not the registrar's URL on the server
    const char* named = kRegistrar;  // how the heading names the registrar
    std::size_t requests = 1;        // the GETs the server gets: the registry's, and the registrar's if any
};

void PrintTo(const RegistrarFailureCase& c, std::ostream* out) { *out << c.name; }

class RegistrarFailureTest : public RdapLookUpTest, public testing::WithParamInterface<RegistrarFailureCase> {};

// The registry's answer stands; the registrar's failure is a line below it,
// not a box.
TEST_P(RegistrarFailureTest, IsALineBelowTheRegistrysAnswer)
{
    const RegistrarFailureCase& c = GetParam();
    const std::string line = WithPort(c.line, m_server.Port());
    const std::string registry =
        RegistryAnswer(c.link ? WithPort(c.link, m_server.Port()) : Url(kRegistrar, "/rdap/domain/EXAMPLE.COM"));
    m_server.Answer("/com/v1/domain/example.com", HttpsAnswer::Json(registry));
    m_server.Answer("/rdap/domain/EXAMPLE.COM", c.answer());
    Run([&] {
        LookUp("example.com");
        EXPECT_EQ(BoxTexts(), std::vector<CString>{});
        const std::string shown = ResultText().Bytes();
        EXPECT_TRUE(shown.starts_with(RenderRdapAnswer(registry))) << shown;
        const std::string part = shown.substr(std::min(shown.size(), RenderRdapAnswer(registry).size()));
        // A blank line, the heading that names the registrar, the line that says why.
        ASSERT_TRUE(part.starts_with("\r\n")) << part;
        const std::string heading = part.substr(2, part.find("\r\n", 2) - 2);
        EXPECT_NE(heading.find(c.named), std::string::npos) << heading;
        EXPECT_EQ(part, "\r\n" + heading + "\r\n" + line + "\r\n");
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(std::to_string(registry.size())));
        EXPECT_TRUE(ResultEnabled());
        ExpectIdle();
    });
    EXPECT_EQ(m_server.Requests().size(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrarFailureTest,
    testing::Values(
        RegistrarFailureCase{"NotFound", [] { return HttpsAnswer::Json("", 404); }, "not found at rdap.markmonitor.com",
                             nullptr, kRegistrar, 2},
        RegistrarFailureCase{"Silent", [] { return HttpsAnswer::Silent(); }, kTimeoutMessage, nullptr, kRegistrar, 2},
        RegistrarFailureCase{"PlainHttpLink", [] { return HttpsAnswer::Json(kRegistrarAnswer); },
                             "RDAP is looked up over https only, not at "
                             "http://rdap.markmonitor.com/rdap/domain/EXAMPLE.COM.",
                             "http://rdap.markmonitor.com/rdap/domain/EXAMPLE.COM"},
        RegistrarFailureCase{"LinkWithoutHost", [] { return HttpsAnswer::Json(kRegistrarAnswer); },
                             "RDAP is looked up over https only, not at rdap/domain/EXAMPLE.COM.",
                             "rdap/domain/EXAMPLE.COM", "rdap/domain/EXAMPLE.COM"},
        RegistrarFailureCase{"LinkToLocalhost", [] { return HttpsAnswer::Json(kRegistrarAnswer); },
                             "The link to https://localhost:{port}/rdap/domain/EXAMPLE.COM is not followed: "
                             "its host localhost is at an internal address (127.0.0.1).",
                             "https://localhost:{port}/rdap/domain/EXAMPLE.COM", "localhost"},
        RegistrarFailureCase{"LinkToAnAddress", [] { return HttpsAnswer::Json(kRegistrarAnswer); },
                             "The link to https://127.0.0.1:{port}/rdap/domain/EXAMPLE.COM is not followed: "
                             "its host is an IP address, not a name.",
                             "https://127.0.0.1:{port}/rdap/domain/EXAMPLE.COM", "127.0.0.1"}),
    [](const testing::TestParamInfo<RegistrarFailureCase>& info) { return std::string(info.param.name); });

// As a WHOIS session does, a look-up whose deadline timer cannot be made says
// so and goes on without a deadline.
TEST_F(RdapLookUpTest, WithoutADeadlineTimerTheLookUpStillAnswers)
{
    const std::string registry = RegistryAnswer();
    m_server.Answer("/com/v1/domain/example.com", HttpsAnswer::Json(registry));
    netseams::FailTimerCreation(true);
    Run([&] {
        LookUp("example.com");
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{CString("Could not setup timer - try again"),
                                                    CString("Could not destruct timer")}));
        EXPECT_EQ(ResultText().Bytes(), RenderRdapAnswer(registry));
        ExpectIdle();
    });
}

class UnsentQueryTest : public RdapLookUpTest, public testing::WithParamInterface<const char*> {};

// A query RDAP has no look-up for is never sent, and no caption says it is searched for.
TEST_P(UnsentQueryTest, GetsABoxAndNoSearchingCaption)
{
    Run([&] {
        WatchCaptions();
        LookUp(GetParam(), "rdap.verisign.com");
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{CString("RDAP looks up domain names, IP addresses and AS numbers.")});
        EXPECT_EQ(ResultText(), CString(""));
        EXPECT_FALSE(ResultEnabled());
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
        ExpectIdle();
    });
    EXPECT_TRUE(m_server.Requests().empty());
    for (const CaptionStep& step : m_captions)
        EXPECT_FALSE(step.caption.contains("Searching")) << step.caption.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Queries, UnsentQueryTest, testing::Values("hostmaster@example.com", "John Smith"));

struct FailureCase {
    const char* name;
    const char* query;
    std::function<void(HttpsServer&)> answer;  // how the served hosts answer
    std::string box;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RdapLookUpFailureTest : public RdapLookUpTest, public testing::WithParamInterface<FailureCase> {};

// Every failure is a box in plain words; after it the view is empty and
// disabled, as after a failed WHOIS session.
TEST_P(RdapLookUpFailureTest, ShowsItsBoxAndLeavesTheViewEmpty)
{
    const FailureCase& c = GetParam();
    c.answer(m_server);
    Run([&] {
        m_dlg.m_ctlResult.SetWindowText("the last reply");
        LookUp(c.query);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(c.box)});
        EXPECT_EQ(ResultText(), CString(""));
        EXPECT_FALSE(ResultEnabled());
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
        ExpectIdle();
    });
}

// The last reply leaves the view while the request is on its way, not only
// once the request has ended.
TEST_F(RdapLookUpTest, EmptiesTheViewWhileTheRequestIsOnItsWay)
{
    m_server.Answer("/com/v1/domain/example.com", HttpsAnswer::Silent());
    Run([&] {
        m_dlg.m_ctlResult.SetWindowText("the last reply");
        LaterReading meanwhile(100, [&] { return ResultText(); });
        LookUp("example.com");
        EXPECT_EQ(meanwhile.seen, CString(""));
        EXPECT_EQ(ResultText(), CString(""));
    });
}

void Nothing(HttpsServer&) {}

HttpsAnswer WithHeader(HttpsAnswer answer, std::string header)
{
    answer.headers.push_back(std::move(header));
    return answer;
}

const std::string kPath = "/com/v1/domain/example.com";

INSTANTIATE_TEST_SUITE_P(
    Boxes, RdapLookUpFailureTest,
    testing::Values(
        FailureCase{"NameNotFound", "bbc.co.uk", Nothing, "The host name rdap.nominet.uk is not known."},
        FailureCase{"Refused", "www.ox.ac.uk", Nothing, "rdap.jisc.ac.uk refused the connection."},
        FailureCase{"CertificateNotTrusted", "192.0.2.1", Nothing, "The certificate of rdap.apnic.net is not trusted."},
        FailureCase{"CertificateForAnotherHost", "2001:db8::1", Nothing,
                    "The certificate of rdap.lacnic.net is made out for another host: rdap.other.example."},
        FailureCase{"NotFound", "example.com", Nothing, "example.com not found at rdap.verisign.com"},
        FailureCase{"TooManyRequestsWithItsWait", "example.com",
                    [](HttpsServer& server) {
                        server.Answer(kPath,
                                      WithHeader(HttpsAnswer::Json(R"({"errorCode": 429})", 429), "Retry-After: 120"));
                    },
                    "rdap.verisign.com answers too many requests; it asks to wait 120 seconds."},
        FailureCase{"ClientErrorWithItsTitle", "example.com",
                    [](HttpsServer& server) {
                        server.Answer(kPath,
                                      HttpsAnswer::Json(R"({"errorCode": 400, "title": "Malformed query"})", 400));
                    },
                    "rdap.verisign.com answered with status 400: Malformed query"},
        FailureCase{"ServerErrorWithItsTitle", "example.com",
                    [](HttpsServer& server) {
                        server.Answer(kPath,
                                      HttpsAnswer::Json(R"({"errorCode": 503, "title": "Down for maintenance"})", 503));
                    },
                    "rdap.verisign.com answered with status 503: Down for maintenance"},
        FailureCase{"TimeOut", "example.com", [](HttpsServer& server) { server.Answer(kPath, HttpsAnswer::Silent()); },
                    kTimeoutMessage},
        FailureCase{"BodyOverTheLimit", "example.com",
                    [](HttpsServer& server) {
                        server.Answer(kPath, HttpsAnswer::Json("{\"x\": \"" + std::string(1024 * 1024, 'x') + "\"}"));
                    },
                    "The answer from rdap.verisign.com is larger than 1 MiB."},
        FailureCase{"NotRdapJson", "example.com",
                    [](HttpsServer& server) { server.Answer(kPath, HttpsAnswer::Json("<html>Welcome</html>")); },
                    "The answer from rdap.verisign.com is not RDAP JSON."},
        FailureCase{"RedirectToHttp", "example.com",
                    [](HttpsServer& server) {
                        server.Answer(kPath,
                                      HttpsAnswer::Redirect(301, "http://rdap.verisign.com/com/v1/domain/example.com"));
                    },
                    "Redirect to http refused: rdap.verisign.com sends the look-up to "
                    "http://rdap.verisign.com/com/v1/domain/example.com."},
        FailureCase{"TooManyRedirects", "example.com",
                    [](HttpsServer& server) { server.Answer(kPath, HttpsAnswer::Redirect(302, kPath)); },
                    "Too many redirects: rdap.verisign.com still redirects after 5."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* name;
    const char* query;
    const char* host;  // the service double-clicked
    const char* path;  // what it is asked for
};

void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class RdapRequestTest : public RdapLookUpTest, public testing::WithParamInterface<RequestCase> {};

// The request goes to the base URL of the host that serves the query, or to
// the host's first when none of its URLs does.
TEST_P(RdapRequestTest, AsksTheServiceForTheQueryUnderItsBaseUrl)
{
    const RequestCase& c = GetParam();
    Run([&] { LookUp(c.query, c.host); });
    const std::vector<std::string> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].starts_with("GET " + std::string(c.path) + " HTTP/1.1\r\n")) << requests[0];
}

INSTANTIATE_TEST_SUITE_P(
    Queries, RdapRequestTest,
    testing::Values(
        RequestCase{"Domain", "example.net", "rdap.verisign.com", "/net/v1/domain/example.net"},
        RequestCase{"SecondUrlOfTheHost", "nic.art", "rdap.centralnic.com", "/art/domain/nic.art"},
        RequestCase{"InternationalizedDomain", "bücher.art", "rdap.centralnic.com", "/art/domain/xn--bcher-kva.art"},
        RequestCase{"FirstUrlWhenNoneServes", "example.com", "rdap.centralnic.com", "/xyz/domain/example.com"},
        RequestCase{"Ipv4Address", "192.0.2.1", "rdap.arin.net", "/registry/ip/192.0.2.1"},
        RequestCase{"Ipv6Prefix", "2001:600::/32", "rdap.db.ripe.net", "/ip/2001:600::/32"},
        RequestCase{"AsNumber", "AS3200", "rdap.db.ripe.net", "/autnum/3200"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

}  // namespace
