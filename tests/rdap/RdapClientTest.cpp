/*
 * Runs RdapClient against HTTPS servers on the local machine and checks the reply or the exact
 * failure text of a look-up. Host names are mapped to those servers, so URLs and certificates
 * carry made-up names while the traffic stays local. The fixture starts one registry, a test keeps
 * a second server in other when a redirect or link leads elsewhere, and the deadline set before a
 * look-up runs on a timer that a later Follow shares. Failures and refused hand-overs are tables:
 * a case's function readies the servers and returns the URL, and the test body asks and compares.
 */
#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "rdap/RdapClient.h"
#include "tests/support/FastTimers.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace {

using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;

constexpr const char* kTimeOutText = "Interrupted function call - (User configured connection-timeout) .";
constexpr const char* kDomainPath = "/domain/example.com";
const RdapQuery kDomain{RdapQueryKind::Domain, "example.com", "domain/example.com"};

// Builds a domain object; members, when not empty, begins with its own comma or is all blanks.
// Json("") is 28 bytes long, and with 300 blanks it is the same valid object padded to 328 bytes,
// which is how the tests choose a body size.
std::string Json(const std::string& members) { return "{\"objectClassName\":\"domain\"" + members + "}"; }

// Deadlines on the fast clock: one that passes while a look-up waits (50 s in
// 50 ms), for the look-ups that end by it, and one no other look-up reaches on
// a loaded machine (60 s), which the server's own bounded waits come before.
constexpr UINT kPassingDeadlineMs = 50000;
constexpr UINT kDistantDeadlineMs = 60000000;

// The registry rdap.example.com on a local HTTPS server with a certificate of
// a test CA that only these tests trust; timers run 1000 times fast.
class RdapClientTest : public testsupport::FastTimersTest {
public:
    // gtest runs this once for each suite, the derived parameterised ones included, so the tests
    // of a suite share one CA and the next suite gets a new one.
    static void SetUpTestSuite() { authority = std::make_unique<TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

    void SetUp() override
    {
        FastTimersTest::SetUp();
        netseams::TrustOnlyCertificates(authority->CertificateFile().c_str());
        registry = Serve("rdap.example.com");
    }
    void TearDown() override
    {
        client.KillTimeOut();
        FastTimersTest::TearDown();
    }

    // A server under the name, with a certificate for certifiedAs (the name itself by default).
    static std::unique_ptr<HttpsServer> Serve(const std::string& name, const std::string& certifiedAs = {},
                                              const TestCertificateAuthority* issuer = nullptr)
    {
        const TestCertificateAuthority& signer = issuer ? *issuer : *authority;
        auto server = std::make_unique<HttpsServer>(signer.Issue({certifiedAs.empty() ? name : certifiedAs}));
        // Leads the name to the local server's port, so the client connects here while it still
        // checks the certificate against the name in the URL.
        netseams::MapHttpsHost(name.c_str(), server->Port(), "127.0.0.1");
        return server;
    }

    // Ends in a slash because the path of a query, such as domain/example.com, has none in front.
    // The port is part of it since the name is mapped together with the server's own port.
    static std::string Base(const std::string& name, const HttpsServer& server)
    {
        return "https://" + name + ":" + std::to_string(server.Port()) + "/";
    }
    std::string RegistryUrl(const std::string& path) const
    {
        return "https://rdap.example.com:" + std::to_string(registry->Port()) + path;
    }

    // Sets the deadline anew and then looks up kDomain. The timer is not stopped afterwards, so a
    // Follow after this call still falls under the same deadline.
    RdapReply LookUp(const std::string& base, UINT deadlineMs = kDistantDeadlineMs)
    {
        client.SetTimeOut(deadlineMs);
        return client.LookUp(base, kDomain);
    }
    RdapReply LookUpAtRegistry() { return LookUp(Base("rdap.example.com", *registry)); }

    static inline std::unique_ptr<TestCertificateAuthority> authority;
    std::unique_ptr<HttpsServer> registry;
    std::unique_ptr<HttpsServer> other;
    // Declared after the servers, so it is destroyed before them.
    RdapClient client;
};

// Each way a look-up fails, with the words of its box. arrange readies the
// servers and gives the base URL to look up at.
struct FailureCase {
    const char* name;
    // Gets the fixture, so a server it starts can be kept in other and is still there when the
    // look-up runs.
    std::function<std::string(RdapClientTest&)> arrange;
    std::string text;
    // The two cases meant to end by the time-out set the passing deadline; for the others a
    // time-out would hide the failure under test.
    UINT deadlineMs = kDistantDeadlineMs;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, beside the one from RdapClientTest.
class RdapFailureTest : public RdapClientTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RdapFailureTest, ShowsItsText)
{
    const std::string base = GetParam().arrange(*this);
    const RdapReply reply = LookUp(base, GetParam().deadlineMs);
    EXPECT_FALSE(reply.answered);
    EXPECT_EQ(reply.failure, GetParam().text);
    // The body stays empty even where the server sent one, as with the 429 and 503 answers.
    EXPECT_EQ(reply.body, "");
}

std::string AtRegistry(RdapClientTest& test, HttpsAnswer answer)
{
    test.registry->Answer(kDomainPath, std::move(answer));
    return RdapClientTest::Base("rdap.example.com", *test.registry);
}

HttpsAnswer WithHeader(HttpsAnswer answer, const std::string& header)
{
    answer.headers.push_back(header);
    return answer;
}

// The functions are stored when the table is built and called from the test body, so nothing here
// touches a server at start-up. The texts are compared whole, punctuation included: one that ends
// in the server's own words gets no dot after it, as with status 400, while status 500 without
// such words ends in a dot.
const FailureCase kFailures[] = {
    {"NameNotFound", [](RdapClientTest&) { return std::string("https://rdap.nowhere.example/"); },
     "The host name rdap.nowhere.example is not known."},
    {"Refused",
     [](RdapClientTest&) {
         netseams::MapHttpsHost("rdap.closed.example", 1, "127.0.0.1");
         return std::string("https://rdap.closed.example:1/");
     },
     "rdap.closed.example refused the connection."},
    {"CertificateNotTrusted",
     [](RdapClientTest& test) {
         // This CA is not the one SetUp trusts. It is gone when the function returns, while the
         // server goes on using the certificate it issued.
         const TestCertificateAuthority stranger("Unknown CA");
         test.other = RdapClientTest::Serve("rdap.stranger.example", {}, &stranger);
         return RdapClientTest::Base("rdap.stranger.example", *test.other);
     },
     "The certificate of rdap.stranger.example is not trusted."},
    {"CertificateForAnotherHost",
     [](RdapClientTest& test) {
         // The certificate comes from the trusted CA and is wrong in its name alone, so only the
         // name check can fail.
         test.other = RdapClientTest::Serve("rdap.wrong.example", "rdap.other.example");
         return RdapClientTest::Base("rdap.wrong.example", *test.other);
     },
     "The certificate of rdap.wrong.example is made out for another host: rdap.other.example."},
    {"NotFound", [](RdapClientTest& test) { return RdapClientTest::Base("rdap.example.com", *test.registry); },
     "example.com not found at rdap.example.com"},
    {"TooManyRequestsWithRetryAfter",
     [](RdapClientTest& test) {
         // Retry-After decides how the text ends: a number is a count of seconds, 1 takes the
         // singular, other text such as a date follows the word until, and without the header the
         // advice is to try again later.
         return AtRegistry(test, WithHeader(HttpsAnswer::Json("{\"errorCode\":429}", 429), "Retry-After: 120"));
     },
     "rdap.example.com answers too many requests; it asks to wait 120 seconds."},
    {"TooManyRequestsForOneSecond",
     [](RdapClientTest& test) { return AtRegistry(test, WithHeader(HttpsAnswer::Json("{}", 429), "Retry-After: 1")); },
     "rdap.example.com answers too many requests; it asks to wait 1 second."},
    {"TooManyRequestsUntilADate",
     [](RdapClientTest& test) {
         return AtRegistry(test,
                           WithHeader(HttpsAnswer::Json("{}", 429), "Retry-After: Fri, 31 Dec 2026 23:59:59 GMT"));
     },
     "rdap.example.com answers too many requests; it asks to wait until Fri, 31 Dec 2026 23:59:59 GMT."},
    {"TooManyRequests", [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Json("{}", 429)); },
     "rdap.example.com answers too many requests; try again later."},
    {"ClientErrorWithTitle",
     [](RdapClientTest& test) {
         // The title goes before the description: with both present the text ends in Bad query and
         // the x is left out.
         return AtRegistry(test,
                           HttpsAnswer::Json(R"({"errorCode":400,"title":"Bad query","description":["x"]})", 400));
     },
     "rdap.example.com answered with status 400: Bad query"},
    {"ServerErrorWithDescription",
     [](RdapClientTest& test) {
         return AtRegistry(test, HttpsAnswer::Json(R"({"errorCode":503,"description":["Down for maintenance"]})", 503));
     },
     "rdap.example.com answered with status 503: Down for maintenance"},
    {"ServerErrorWithoutBody",
     [](RdapClientTest& test) {
         HttpsAnswer failed;
         failed.status = 500;
         return AtRegistry(test, failed);
     },
     "rdap.example.com answered with status 500."},
    {"TimeOut", [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Silent()); }, kTimeOutText,
     kPassingDeadlineMs},
    {"TimeOutDuringASlowBody",
     [](RdapClientTest& test) {
         // 2028 bytes in pieces of 100 make 21 pieces, and with 10 ms between them the body takes
         // about 200 ms. The passing deadline is over after 50 ms, so it strikes while the body is
         // still arriving.
         HttpsAnswer slow = HttpsAnswer::Json(Json(std::string(2000, ' ')));
         slow.pieceSize = 100;
         slow.pauseMs = 10;
         return AtRegistry(test, slow);
     },
     kTimeOutText, kPassingDeadlineMs},
    {"BodyOverTheLimit",
     [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Json(Json(std::string(1024 * 1024, ' ')))); },
     "The answer from rdap.example.com is larger than 1 MiB."},
    {"NotRdapJson", [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Json("<html>Welcome</html>")); },
     "The answer from rdap.example.com is not RDAP JSON."},
    {"JsonThatIsNoObject", [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Json("[1, 2]")); },
     "The answer from rdap.example.com is not RDAP JSON."},
    {"RedirectToHttp",
     [](RdapClientTest& test) {
         // The host is the registry's own, so the scheme alone is the reason. An http target has
         // words of its own; the file and javascript targets below are refused as no https URL.
         return AtRegistry(test, HttpsAnswer::Redirect(302, "http://rdap.example.com/domain/example.com"));
     },
     "Redirect to http refused: rdap.example.com sends the look-up to http://rdap.example.com/domain/example.com."},
    {"RedirectWithoutALocation",
     [](RdapClientTest& test) {
         // A redirect status without a Location leaves nowhere to go and is reported in the same
         // words as the status 500 above.
         HttpsAnswer nowhere;
         nowhere.status = 302;
         return AtRegistry(test, nowhere);
     },
     "rdap.example.com answered with status 302."},
    {"AnswerWithoutAStatusLine",
     [](RdapClientTest& test) {
         HttpsAnswer bare = HttpsAnswer::Json(Json(""));
         bare.headless = true;
         return AtRegistry(test, bare);
     },
     "The answer from rdap.example.com is no HTTP answer: it has no status line."},
    {"GiantLocation",
     [](RdapClientTest& test) {
         return AtRegistry(test,
                           HttpsAnswer::Redirect(302, "https://rdap.example.com/" + std::string(200 * 1024, 'a')));
     },
     "The answer from rdap.example.com has a header line too long to take (over 100 KB)."},
    {"RedirectToAFile",
     [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Redirect(302, "file:///etc/passwd")); },
     "Redirect refused: rdap.example.com sends the look-up to file:///etc/passwd, which is no https URL."},
    {"RedirectToScript",
     [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Redirect(302, "javascript:alert(1)")); },
     "Redirect refused: rdap.example.com sends the look-up to javascript:alert(1), which is no https URL."},
    {"RedirectToNoUrl",
     [](RdapClientTest& test) { return AtRegistry(test, HttpsAnswer::Redirect(302, "https://[rdap.example.com/")); },
     "Redirect refused: rdap.example.com sends the look-up to https://[rdap.example.com/, which is no URL."},
    {"RetryAfterIsOneMarkedLine",
     [](RdapClientTest& test) {
         // The three bytes are U+202E, which reverses the direction of text, and are shown as a
         // mark of eight characters. With 192 of the 5000 x that makes 200, where the text is cut
         // and an ellipsis added.
         return AtRegistry(
             test, WithHeader(HttpsAnswer::Json("{}", 429), "Retry-After: \xE2\x80\xAE" + std::string(5000, 'x')));
     },
     "rdap.example.com answers too many requests; it asks to wait until <U+202E>" + std::string(192, 'x') +
         "\xE2\x80\xA6."},
    {"TooManyRedirects",
     [](RdapClientTest& test) {
         // The domain's answer is the first redirect, /hop/1 to /hop/4 give the second to the
         // fifth, and /hop/5 gives the sixth, which is one too many.
         test.registry->Answer(kDomainPath, HttpsAnswer::Redirect(301, "/hop/1"));
         for (int hop = 1; hop <= 5; ++hop) {
             test.registry->Answer("/hop/" + std::to_string(hop),
                                   HttpsAnswer::Redirect(307, "/hop/" + std::to_string(hop + 1)));
         }
         // A good answer waits behind the sixth redirect, so the limit alone can end this look-up.
         test.registry->Answer("/hop/6", HttpsAnswer::Json(Json("")));
         return RdapClientTest::Base("rdap.example.com", *test.registry);
     },
     "Too many redirects: rdap.example.com still redirects after 5."},
};

// Test names come from the cases, so a case name may hold only letters, digits and underscores and
// has to be unique in the table.
INSTANTIATE_TEST_SUITE_P(Failures, RdapFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure of no kind of its own names the host and the HTTPS library's words.
TEST_F(RdapClientTest, AnswerCutShortFailsWithTheLibrarysWords)
{
    HttpsAnswer cut = HttpsAnswer::Json(Json(""));
    // The server's own length header is left out so that the false one stands alone: it promises
    // 5000 bytes, the body has 28, and the client must not take the part for the whole.
    cut.withLength = false;
    cut.headers.push_back("Content-Length: 5000");
    registry->Answer(kDomainPath, cut);
    const RdapReply reply = LookUpAtRegistry();
    EXPECT_FALSE(reply.answered);
    EXPECT_EQ(reply.body, "");
    const std::string words = "The look-up at rdap.example.com failed: ";
    // The library's wording is left open. The length check asks for at least one character between
    // the opening words and the final dot.
    EXPECT_TRUE(reply.failure.starts_with(words) && reply.failure.size() > words.size() + 1 &&
                reply.failure.ends_with("."))
        << reply.failure;
}

TEST_F(RdapClientTest, AnswerComesWithTheRdapAcceptHeader)
{
    registry->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    const RdapReply reply = LookUpAtRegistry();
    ASSERT_TRUE(reply.answered) << reply.failure;
    EXPECT_EQ(reply.body, Json(""));
    EXPECT_EQ(reply.received, Json("").size());
    ASSERT_EQ(registry->Requests().size(), 1u);
    EXPECT_TRUE(registry->Requests()[0].starts_with("GET /domain/example.com HTTP/1.1\r\n"));
    EXPECT_NE(registry->Requests()[0].find("\r\nAccept: application/rdap+json"), std::string::npos);
}

TEST_F(RdapClientTest, PathUnderABaseWithAPathOfItsOwn)
{
    // The base's own path is kept and the query's path added after it: xyz/ and ip/2001:db8::/32
    // give the path set here, the one path with an answer.
    registry->Answer("/xyz/ip/2001:db8::/32", HttpsAnswer::Json("{}"));
    client.SetTimeOut(kDistantDeadlineMs);
    const RdapReply reply = client.LookUp(Base("rdap.example.com", *registry) + "xyz/",
                                          RdapQuery{RdapQueryKind::Ip, "2001:db8::/32", "ip/2001:db8::/32"});
    EXPECT_TRUE(reply.answered) << reply.failure;
}

TEST_F(RdapClientTest, FiveRedirectsToAnotherHostAreFollowed)
{
    other = Serve("rdap.other.example");
    const std::string otherBase = Base("rdap.other.example", *other);
    // The domain's redirect is the first, /hop/1 to /hop/3 give the second to the fourth, and
    // /hop/4 gives the fifth, to the other host. Five is the largest number that is followed; the
    // case TooManyRedirects covers the sixth.
    registry->Answer(kDomainPath, HttpsAnswer::Redirect(308, "/hop/1"));
    for (int hop = 1; hop <= 3; ++hop) {
        registry->Answer("/hop/" + std::to_string(hop), HttpsAnswer::Redirect(302, "/hop/" + std::to_string(hop + 1)));
    }
    registry->Answer("/hop/4", HttpsAnswer::Redirect(303, otherBase + "domain/example.com"));
    other->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    const RdapReply reply = LookUpAtRegistry();
    ASSERT_TRUE(reply.answered) << reply.failure;
    EXPECT_EQ(reply.body, Json(""));
    EXPECT_EQ(registry->Requests().size(), 5u);
}

TEST_F(RdapClientTest, NotFoundNamesTheHostRedirectedTo)
{
    // This server has no answer set for the path, so the look-up ends here, and the text has to
    // name this host, not the one first asked.
    other = Serve("rdap.other.example");
    registry->Answer(kDomainPath,
                     HttpsAnswer::Redirect(301, Base("rdap.other.example", *other) + "domain/example.com"));
    const RdapReply reply = LookUpAtRegistry();
    EXPECT_EQ(reply.failure, "example.com not found at rdap.other.example");
}

TEST_F(RdapClientTest, SlowBodyWithinTheDeadlineArrivesWhole)
{
    HttpsAnswer slow = HttpsAnswer::Json(Json(std::string(300, ' ')));
    slow.pieceSize = 100;
    slow.pauseMs = 5;
    registry->Answer(kDomainPath, slow);
    client.SetTimeOut(kDistantDeadlineMs);
    const RdapReply reply = client.LookUp(Base("rdap.example.com", *registry), kDomain);
    ASSERT_TRUE(reply.answered) << reply.failure;
    EXPECT_EQ(reply.body.size(), Json(std::string(300, ' ')).size());
}

TEST_F(RdapClientTest, FollowedLinkAnswersWithinTheSameDeadline)
{
    other = Serve("rdap.registrar.example");
    other->Answer("/domain/example.com", HttpsAnswer::Json(Json("")));
    registry->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    ASSERT_TRUE(LookUpAtRegistry().answered);
    // No SetTimeOut before this call: the timer started for the registry's look-up goes on and
    // covers the link as well.
    const RdapReply reply = client.Follow(Base("rdap.registrar.example", *other) + "domain/example.com");
    EXPECT_TRUE(reply.answered) << reply.failure;
}

// The deadline is one budget: once it passed after the registry's answer,
// the link's request fails with the time-out before it waits for anything.
// The registry answers under a distant deadline, which is then cut to one
// that passes, so how long the answer took cannot decide the test.
TEST_F(RdapClientTest, DeadlinePassedBeforeAFollowEndsIt)
{
    other = Serve("rdap.registrar.example");
    other->Answer("/domain/example.com", HttpsAnswer::Json(Json("")));
    registry->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    ASSERT_TRUE(LookUpAtRegistry().answered);
    ASSERT_TRUE(client.KillTimeOut());
    ASSERT_NE(client.SetTimeOut(kPassingDeadlineMs), 0u);
    // Waits until the timer's message is there for Follow to find. Without this wait, a Follow
    // begun within the 50 ms could still be answered.
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return TimerMessagePending(client.m_nTimerID); }));
    const RdapReply reply = client.Follow(Base("rdap.registrar.example", *other) + "domain/example.com");
    EXPECT_EQ(reply.failure, kTimeOutText);
    EXPECT_TRUE(other->Requests().empty());
}

TEST_F(RdapClientTest, FollowOfAnHttpLinkIsRefused)
{
    registry->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    ASSERT_TRUE(LookUpAtRegistry().answered);
    const RdapReply reply = client.Follow("http://rdap.registrar.example/domain/example.com");
    EXPECT_EQ(reply.failure,
              "RDAP is looked up over https only, not at http://rdap.registrar.example/domain/example.com.");
}

TEST_F(RdapClientTest, AnotherTimersMessageDoesNotCancel)
{
    HttpsAnswer slow = HttpsAnswer::Json(Json(std::string(200, ' ')));
    slow.pieceSize = 50;
    slow.pauseMs = 10;
    registry->Answer(kDomainPath, slow);
    // On the fast clock 1000 ms pass in 1 ms, while a body of 228 bytes in pieces of 50 takes some
    // 40 ms or more. The message of this timer therefore falls into the look-up, which must tell
    // it from its own deadline.
    const UINT otherTimer = SetTimer(1000);
    client.SetTimeOut(kDistantDeadlineMs);
    const RdapReply reply = client.LookUp(Base("rdap.example.com", *registry), kDomain);
    EXPECT_TRUE(reply.answered) << reply.failure;
    KillTimer(otherTimer);
}

TEST_F(RdapClientTest, WithoutADeadlineTimerTheLookUpEndsByItsAnswer)
{
    registry->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    // With no timer to be had SetTimeOut returns 0, and the look-up goes ahead without a deadline
    // instead of failing. KillTimeOut then has nothing to stop and returns false.
    netseams::FailTimerCreation(true);
    EXPECT_EQ(client.SetTimeOut(50000), 0u);
    EXPECT_TRUE(client.LookUp(Base("rdap.example.com", *registry), kDomain).answered);
    EXPECT_FALSE(client.KillTimeOut());
}

}  // namespace

namespace {

// A URL a server hands over, redirect or link, that is not asked, and why.
// Its host has a local server that would answer, so only the rule stops it.
class HandOverTest;

struct HandOverCase {
    const char* name;
    std::function<std::string(HandOverTest&)> url;  // readies the server it reaches
    // Worded to fit both texts: after "but" when a redirect is refused, and after the colon when a
    // link is.
    std::string reason;
    // The URL as the failure text shows it, by default unchanged; the case with a password gives
    // the URL without it.
    std::function<std::string(const std::string&)> shown = [](const std::string& url) { return url; };
};

void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.name; }

// Each case runs as the target of a redirect and again as a link, so both ways to hand over a URL
// are held to the same rules.
class HandOverTest : public RdapClientTest, public testing::WithParamInterface<HandOverCase> {
public:
    // A server for the name, found at the address as a resolver would give it.
    std::string ResolvedTo(const char* address)
    {
        // The certificate comes from the trusted CA and is made out for the name, so the address
        // is the only reason to refuse.
        other = std::make_unique<HttpsServer>(authority->Issue({"rdap.internal.example"}));
        netseams::ResolveHttpsHost("rdap.internal.example", other->Port(), address);
        return "https://rdap.internal.example:" + std::to_string(other->Port()) + "/domain/example.com";
    }
    // The server of the test's own, the seam's, reached by an address instead of its name.
    std::string AtAddress(const std::string& host)
    {
        other = Serve("rdap.other.example");
        return "https://" + host + ":" + std::to_string(other->Port()) + "/domain/example.com";
    }
};

TEST_P(HandOverTest, RedirectIsRefused)
{
    // Has to come first, because it starts the server that the next line gives its answer.
    const std::string url = GetParam().url(*this);
    other->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    registry->Answer(kDomainPath, HttpsAnswer::Redirect(302, url));
    const RdapReply reply = LookUpAtRegistry();
    EXPECT_FALSE(reply.answered);
    EXPECT_EQ(reply.failure, "Redirect refused: rdap.example.com sends the look-up to " + GetParam().shown(url) +
                                 ", but " + GetParam().reason + ".");
    // The server had a good answer ready, so an empty list shows that the refusal came before a
    // request was sent.
    EXPECT_TRUE(other->Requests().empty());
}

TEST_P(HandOverTest, LinkIsNotFollowed)
{
    const std::string url = GetParam().url(*this);
    other->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    client.SetTimeOut(kDistantDeadlineMs);
    const RdapReply reply = client.Follow(url);
    EXPECT_FALSE(reply.answered);
    EXPECT_EQ(reply.failure, "The link to " + GetParam().shown(url) + " is not followed: " + GetParam().reason + ".");
    EXPECT_TRUE(other->Requests().empty());
}

const HandOverCase kHandOvers[] = {
    {"Ipv4Address", [](HandOverTest& test) { return test.AtAddress("127.0.0.1"); },
     "its host is an IP address, not a name"},
    {"Ipv6Address", [](HandOverTest& test) { return test.AtAddress("[::1]"); },
     "its host is an IP address, not a name"},
    {"PublicAddress", [](HandOverTest& test) { return test.AtAddress("192.0.2.1"); },
     "its host is an IP address, not a name"},
    {"UserInfo", [](HandOverTest& test) { return test.AtAddress("user:secret@rdap.other.example"); },
     "it carries a user name or password",
     [](const std::string& url) {
         const std::size_t at = url.find("user:secret@");
         return url.substr(0, at) + url.substr(at + std::string("user:secret@").size());
     }},
    {"NameAtLoopback", [](HandOverTest& test) { return test.ResolvedTo("127.0.0.1"); },
     "its host rdap.internal.example is at an internal address (127.0.0.1)"},
    {"NameAtUnspecified", [](HandOverTest& test) { return test.ResolvedTo("0.0.0.0"); },
     "its host rdap.internal.example is at an internal address (0.0.0.0)"},
    {"NameAtMappedLoopback", [](HandOverTest& test) { return test.ResolvedTo("::ffff:127.0.0.1"); },
     "its host rdap.internal.example is at an internal address (::ffff:127.0.0.1)"},
};

INSTANTIATE_TEST_SUITE_P(Urls, HandOverTest, testing::ValuesIn(kHandOvers),
                         [](const auto& info) { return std::string(info.param.name); });

// The bootstrap's base URLs are the user's and the registries' own: asked
// as they stand, wherever their host is.
TEST_F(RdapClientTest, BaseUrlIsAskedWhereverItsHostIs)
{
    // Same name and address as in the case NameAtLoopback, which is refused as a redirect and as a
    // link. As the base of a look-up it has to be accepted.
    other = std::make_unique<HttpsServer>(authority->Issue({"rdap.internal.example"}));
    netseams::ResolveHttpsHost("rdap.internal.example", other->Port(), "127.0.0.1");
    other->Answer(kDomainPath, HttpsAnswer::Json(Json("")));
    const RdapReply reply = LookUp(Base("rdap.internal.example", *other));
    EXPECT_TRUE(reply.answered) << reply.failure;
}

}  // namespace
