/*
 * Runs HTTPS GETs against servers in this process and checks the answer or the reason for its
 * absence, then checks the address and URL helpers by themselves. The fixture issues certificates
 * from one test CA per suite, maps host names to local ports and starts a fresh server for each
 * test. Tests script that server by path, call Get, and steer its cancel callback with flags
 * raised by Qt timers. The mappings and the trusted CA are global seams, so TearDown resets them.
 */
#include "platform/net/HttpsAddresses.h"
#include "platform/net/HttpsGet.h"
#include "platform/net/NetSeams.h"
#include "tests/net/PaintCounter.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/OpenSockets.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;

constexpr const char* kHost = "rdap.example.com";
constexpr std::size_t kLimit = 1024;

// A flag a Qt timer raises after a time: what a GET's cancel asks.
class LaterFlag {
public:
    // The flag rises only when this thread handles Qt events, so a GET that blocked without
    // handling them would never see it.
    explicit LaterFlag(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_raised = true; });
        m_timer.start(ms);
    }
    bool Raised() const { return m_raised; }

private:
    QTimer m_timer;
    bool m_raised = false;
};

// A flag a Qt timer raises once the condition holds, looked at every few
// milliseconds, so a GET's cancel can wait for what the server has seen.
class FlagWhen {
public:
    // Whatever the condition refers to must outlive this object, since the timer goes on asking
    // until then.
    explicit FlagWhen(std::function<bool()> condition)
    {
        // Once raised, the flag stays up and the condition is no longer called.
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this, condition = std::move(condition)] { m_raised = m_raised || condition(); });
        m_timer.start(5);
    }
    bool Raised() const { return m_raised; }

private:
    QTimer m_timer;
    bool m_raised = false;
};

// One HTTPS server under the name rdap.example.com with a certificate of the
// test CA, which the GETs trust instead of the system's store.
class HttpsGetTest : public testing::Test {
public:
    // The parameterised suite inherits this pair, so it gets an authority of its own after the
    // other suite's has been dropped, or the other way round.
    static void SetUpTestSuite() { authority = std::make_unique<TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

    void SetUp() override
    {
        // Only certificates of this authority are accepted from here on, which lets the failure
        // cases vary one thing at a time: the issuer or the host name.
        netseams::TrustOnlyCertificates(authority->CertificateFile().c_str());
        server = Serve({kHost});
    }
    void TearDown() override { netseams::ResetNetSeams(); }

    // The names go into the certificate, while asHost is the name that leads to the server. Giving
    // different ones produces a certificate for another host.
    static std::unique_ptr<HttpsServer> Serve(const std::vector<std::string>& names, const char* asHost = kHost)
    {
        auto serving = std::make_unique<HttpsServer>(authority->Issue(names));
        netseams::MapHttpsHost(asHost, serving->Port(), "127.0.0.1");
        return serving;
    }

    // The port is that of the fixture's own server; tests with a second server build their URLs
    // themselves.
    std::string Url(const std::string& path, const char* host = kHost) const
    {
        return "https://" + std::string(host) + ":" + std::to_string(server->Port()) + path;
    }

    // Without a callback the GET is never cancelled, so a path with a silent answer needs one.
    static HttpsResponse Get(
        const std::string& url, const std::function<bool()>& cancelled = [] { return false; })
    {
        return HttpsGet(HttpsRequest{url, {"Accept: application/rdap+json"}, kLimit}, cancelled);
    }

    static inline std::unique_ptr<TestCertificateAuthority> authority;
    std::unique_ptr<HttpsServer> server;
};

TEST_F(HttpsGetTest, AnsweredGetCarriesStatusBodyAndTheRequestHeaders)
{
    server->Answer("/domain/example.com", HttpsAnswer::Json(R"({"objectClassName":"domain"})"));
    const HttpsResponse response = Get(Url("/domain/example.com"));
    ASSERT_EQ(response.result, HttpsResult::Answered) << response.failure;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"objectClassName":"domain"})");
    EXPECT_EQ(response.redirectUrl, "");
    // Asserted rather than expected, because the next lines index the first request.
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_TRUE(server->Requests()[0].starts_with("GET /domain/example.com HTTP/1.1\r\n"));
    // The leading line break makes sure the header starts a line of its own.
    EXPECT_NE(server->Requests()[0].find("\r\nAccept: application/rdap+json"), std::string::npos);
}

TEST_F(HttpsGetTest, ErrorStatusIsAnAnswerWithItsBodyAndRetryAfter)
{
    HttpsAnswer busy = HttpsAnswer::Json(R"({"errorCode":429})", 429);
    busy.headers.push_back("Retry-After: 120");
    server->Answer("/busy", busy);
    const HttpsResponse response = Get(Url("/busy"));
    ASSERT_EQ(response.result, HttpsResult::Answered) << response.failure;
    EXPECT_EQ(response.status, 429);
    EXPECT_EQ(response.body, R"({"errorCode":429})");
    EXPECT_EQ(response.retryAfter, "120");
}

TEST_F(HttpsGetTest, RedirectIsReportedAsAnAbsoluteUrlAndNotFollowed)
{
    // The server names a bare path; the expected URL has the scheme, host and port of the request
    // put in front of it.
    server->Answer("/old", HttpsAnswer::Redirect(301, "/new"));
    const HttpsResponse response = Get(Url("/old"));
    ASSERT_EQ(response.result, HttpsResult::Answered) << response.failure;
    EXPECT_EQ(response.status, 301);
    EXPECT_EQ(response.redirectUrl, Url("/new"));
    // A second request would mean that the redirect had been followed.
    EXPECT_EQ(server->Requests().size(), 1u);
}

// What ends a GET before an answer: each case is tried against a real
// handshake, connect or name look-up on this machine.
struct FailureCase;

// The case type is only declared at this point, because its arrange function takes this fixture
// and the two refer to each other.
class HttpsGetFailureTest : public HttpsGetTest, public testing::WithParamInterface<FailureCase> {
public:
    // The name matches the certificate and only the issuer is unknown, so the failure can't come
    // from the host name.
    std::string UntrustedUrl()
    {
        TestCertificateAuthority stranger("Unknown CA");
        other = std::make_unique<HttpsServer>(stranger.Issue({"rdap.stranger.example"}));
        netseams::MapHttpsHost("rdap.stranger.example", other->Port(), "127.0.0.1");
        return "https://rdap.stranger.example:" + std::to_string(other->Port()) + "/domain/example.com";
    }
    // Here the issuer is the trusted one and only the name is wrong, the reverse of the case
    // above.
    std::string OtherHostUrl()
    {
        other = Serve({"rdap.other.example", "*.other.example"}, "rdap.wrong.example");
        return "https://rdap.wrong.example:" + std::to_string(other->Port()) + "/domain/example.com";
    }
    // Held by the fixture so that the server is still running when the GET starts, after the
    // arranging function has returned.
    std::unique_ptr<HttpsServer> other;
};

struct FailureCase {
    const char* name;
    std::function<std::string(HttpsGetFailureTest&)> arrange;  // gives the URL to get
    HttpsResult expected;
};

// GoogleTest finds this by its name and prints the case with it instead of dumping the bytes of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

TEST_P(HttpsGetFailureTest, EndsWithItsResult)
{
    // Arranged in the test body and not in the table, because the port is known only once SetUp
    // has started the server.
    const std::string url = GetParam().arrange(*this);
    const HttpsResponse response = Get(url);
    EXPECT_EQ(response.result, GetParam().expected) << response.failure;
    // No failure hands out part of a body, not even one that broke off in the middle of it.
    EXPECT_EQ(response.body, "");
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const FailureCase kFailures[] = {
    {"UnmappedNameIsNotFound", [](HttpsGetFailureTest&) { return std::string("https://rdap.nowhere.example/"); },
     HttpsResult::NameNotFound},
    {"ClosedPortIsRefused",
     [](HttpsGetFailureTest&) {
         // The case relies on nothing listening on this port of the loopback address; the URL
         // below names the same port.
         const std::uint16_t port = 1;
         netseams::MapHttpsHost("rdap.closed.example", port, "127.0.0.1");
         return std::string("https://rdap.closed.example:1/");
     },
     HttpsResult::Refused},
    {"CertificateOfAnotherCaIsNotTrusted", [](HttpsGetFailureTest& test) { return test.UntrustedUrl(); },
     HttpsResult::CertificateNotTrusted},
    {"CertificateForAnotherHostIsRefused", [](HttpsGetFailureTest& test) { return test.OtherHostUrl(); },
     HttpsResult::CertificateForOtherHost},
    {"PlainHttpIsNotHttps",
     [](HttpsGetFailureTest& test) { return "http://rdap.example.com:" + std::to_string(test.server->Port()) + "/"; },
     HttpsResult::NotHttps},
    {"BodyOverTheLimitWithItsLength",
     [](HttpsGetFailureTest& test) {
         // 1025 bytes, one more than the limit. BodyOfExactlyTheLimitIsTaken holds the other side
         // of this edge.
         test.server->Answer("/big", HttpsAnswer::Json(std::string(kLimit + 1, 'x')));
         return test.Url("/big");
     },
     HttpsResult::BodyTooLarge},
    {"BodyOverTheLimitWithoutALength",
     [](HttpsGetFailureTest& test) {
         // 4096 bytes with no length announced, so the excess shows only as the body arrives: two
         // pieces of 512 fill the limit of 1024 exactly and the third goes over it.
         HttpsAnswer big = HttpsAnswer::Json(std::string(4 * kLimit, 'x'));
         big.withLength = false;
         big.pieceSize = 512;
         test.server->Answer("/big", big);
         return test.Url("/big");
     },
     HttpsResult::BodyTooLarge},
};

INSTANTIATE_TEST_SUITE_P(Failures, HttpsGetFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpsGetTest, CertificateForAnotherHostNamesTheHostsItIsFor)
{
    const std::unique_ptr<HttpsServer> other = Serve({"rdap.other.example", "*.other.example"}, "rdap.wrong.example");
    const HttpsResponse response = Get("https://rdap.wrong.example:" + std::to_string(other->Port()) + "/");
    ASSERT_EQ(response.result, HttpsResult::CertificateForOtherHost);
    // The names come in the order in which the certificate was issued for them, joined by a comma
    // and a space.
    EXPECT_EQ(response.certificateFor, "rdap.other.example, *.other.example");
}

TEST_F(HttpsGetTest, BodyOfExactlyTheLimitIsTaken)
{
    server->Answer("/full", HttpsAnswer::Json(std::string(kLimit, 'x')));
    const HttpsResponse response = Get(Url("/full"));
    ASSERT_EQ(response.result, HttpsResult::Answered) << response.failure;
    EXPECT_EQ(response.body.size(), kLimit);
}

TEST_F(HttpsGetTest, CancelIsAskedBeforeTheFirstSleepAndEndsTheGet)
{
    server->Answer("/silent", HttpsAnswer::Silent());
    int asked = 0;
    // The callback says yes the first time it is asked. A count of exactly one shows both that it
    // was asked and that the GET did not ask again after the yes.
    const HttpsResponse response = Get(Url("/silent"), [&] { return ++asked == 1; });
    EXPECT_EQ(response.result, HttpsResult::Cancelled);
    EXPECT_EQ(asked, 1);
}

TEST_F(HttpsGetTest, SilentServerWaitsUntilCancelled)
{
    server->Answer("/silent", HttpsAnswer::Silent());
    // Cancelling only after the server has the request makes sure that the GET was waiting for the
    // answer, not still connecting.
    const FlagWhen requestSeen([&] { return !server->Requests().empty(); });
    const HttpsResponse response = Get(Url("/silent"), [&] { return requestSeen.Raised(); });
    EXPECT_EQ(response.result, HttpsResult::Cancelled);
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(HttpsGetTest, SlowBodyArrivesWhole)
{
    HttpsAnswer slow = HttpsAnswer::Json(std::string(600, 'y'));
    // The 600 bytes come as six pieces with pauses between them, so the GET has to wait several
    // times within one body.
    slow.pieceSize = 100;
    slow.pauseMs = 10;
    server->Answer("/slow", slow);
    const HttpsResponse response = Get(Url("/slow"));
    ASSERT_EQ(response.result, HttpsResult::Answered) << response.failure;
    EXPECT_EQ(response.body, std::string(600, 'y'));
}

TEST_F(HttpsGetTest, WindowsRepaintWhileAGetWaits)
{
    PaintCounter window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    server->Answer("/silent", HttpsAnswer::Silent());
    // Counted after the window is exposed, so its first paints don't pass for the one awaited.
    const int paintsBefore = window.paints;
    // This only queues a paint. The count can grow only if the GET handles events while it waits.
    window.update();
    const LaterFlag safety(10000);  // ends the wait should the paint never come
    // If the safety flag ends the wait, the result is still Cancelled, and the paint count below
    // is what fails.
    const HttpsResponse response = Get(Url("/silent"), [&] { return window.paints > paintsBefore || safety.Raised(); });
    EXPECT_EQ(response.result, HttpsResult::Cancelled);
    EXPECT_GT(window.paints, paintsBefore);
}

// On a wait clock that stands still the frame never falls due: the whole GET,
// handshake and all, waits for its sockets alone and handles nothing.
TEST_F(HttpsGetTest, GetWithinAFrameHandlesNothing)
{
    PaintCounter window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    server->Answer("/a", HttpsAnswer::Json("{}"));
    // Stopped only after the window is up, so that only the GET runs on the halted clock.
    netseams::StopWaitClock();
    const int paintsBefore = window.paints;
    window.update();
    EXPECT_EQ(Get(Url("/a")).result, HttpsResult::Answered);
    EXPECT_EQ(window.paints, paintsBefore);
}

// The server's own sockets are in this process too, so it is counted away;
// the handles the process keeps for its GETs are made by a first one.
TEST_F(HttpsGetTest, GetsLeaveNoSocketOpen)
{
    server->Answer("/a", HttpsAnswer::Json("{}"));
    ASSERT_EQ(Get(Url("/a")).result, HttpsResult::Answered);
    // The server goes before the count, which leaves just what the process keeps between GETs.
    server.reset();
    const int before = testsupport::OpenSockets();
    {
        // The new server may have another port; Serve maps the host to it and Url reads it anew.
        server = Serve({kHost});
        server->Answer("/a", HttpsAnswer::Json("{}"));
        server->Answer("/silent", HttpsAnswer::Silent());
        // A socket lost in each round would add up to twenty or more, too many to miss.
        for (int round = 0; round < 20; ++round) {
            EXPECT_EQ(Get(Url("/a")).result, HttpsResult::Answered);
            // Five milliseconds may run out before or after the request is sent. The silent path
            // never answers, so the result is Cancelled in both cases.
            const LaterFlag deadline(5);
            EXPECT_EQ(Get(Url("/silent"), [&] { return deadline.Raised(); }).result, HttpsResult::Cancelled);
        }
        server.reset();
    }
    EXPECT_EQ(testsupport::OpenSockets(), before);
}

// Where a handed-over URL may lead: the edges of each internal range and
// their public neighbours.
TEST(InternalAddresses, LoopbackLinkLocalPrivateAndUnspecifiedOnly)
{
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},
        {"127.255.255.254", true},
        {"10.0.0.1", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"192.168.1.1", true},
        {"169.254.169.254", true},
        {"0.0.0.0", true},
        {"::", true},
        {"::1", true},
        {"fe80::1", true},
        {"fd00::1", true},
        {"fc00::1", true},
        {"::ffff:10.0.0.1", true},
        {"172.32.0.1", false},
        {"172.15.255.255", false},
        {"11.0.0.1", false},
        {"192.0.2.1", false},
        {"169.255.0.1", false},
        {"128.0.0.1", false},
        {"2001:db8::1", false},
        {"::ffff:192.0.2.1", false},
        {"fe00::1", false},
    };
    for (const auto& [text, internal] : cases) {
        // Large enough and aligned for either family, so one variable serves both views.
        sockaddr_storage storage{};
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
        // inet_pton gives 0 for text that is not a dotted quad, and the entry is then read as
        // IPv6.
        if (inet_pton(AF_INET, text, &ipv4->sin_addr) == 1) {
            ipv4->sin_family = AF_INET;
        } else {
            ASSERT_EQ(inet_pton(AF_INET6, text, &ipv6->sin6_addr), 1) << text;
            ipv6->sin6_family = AF_INET6;
        }
        const auto* address = reinterpret_cast<const sockaddr*>(&storage);
        EXPECT_EQ(IsInternalAddress(address), internal) << text;
        // The text must come back unchanged, so entries have to be written in the form AddressText
        // produces.
        EXPECT_EQ(AddressText(address), text);
    }
    EXPECT_TRUE(IsAddressLiteral("192.0.2.1"));
    // An IPv6 literal stands in brackets, as it does in a URL.
    EXPECT_TRUE(IsAddressLiteral("[2001:db8::1]"));
    EXPECT_FALSE(IsAddressLiteral("rdap.example.com"));
}

TEST(UrlParts, HostAndScheme)
{
    EXPECT_EQ(UrlHost("https://rdap.example.com:8443/domain/x"), "rdap.example.com");
    // Text that has no host gives an empty string, not an error.
    EXPECT_EQ(UrlHost("not a url"), "");
    EXPECT_TRUE(IsHttpsUrl("https://rdap.example.com/"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsHttpsUrl("HTTPS://rdap.example.com/"));
    EXPECT_FALSE(IsHttpsUrl("http://rdap.example.com/"));
    EXPECT_FALSE(IsHttpsUrl("rdap.example.com/"));
}

}  // namespace
