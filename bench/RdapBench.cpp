#include "bench/Samples.h"

#include "platform/net/NetSeams.h"
#include "rdap/RdapClient.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TestCertificates.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kAnswerLength = 20480;
constexpr const char* kHost = "rdap.example.com";

// A domain answer of the usual members, its name servers repeated to about this length.
std::string AnswerOfLength(std::size_t length)
{
    std::string answer = R"({"objectClassName":"domain","handle":"2336799_DOMAIN_COM-VRSN","ldhName":"EXAMPLE.COM",)"
                         R"("status":["client delete prohibited","client transfer prohibited"],)"
                         R"("events":[{"eventAction":"registration","eventDate":"1995-08-14T04:00:00Z"}],)"
                         R"("nameservers":[)";
    const std::string closing = R"(]})";
    for (int server = 0; answer.size() + closing.size() < length; ++server) {
        answer += (server ? "," : "") + std::string(R"({"objectClassName":"nameserver","ldhName":"NS)") +
                  std::to_string(server) + R"(.EXAMPLE.NET","status":["active"]})";
    }
    return answer + closing;
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The floor: the same GET with the same library, blocking in its own wait,
// and a plain parse of the body.
bool PlainGetAndParse(const std::string& url, const std::string& caFile, curl_slist* resolve, curl_slist* headers)
{
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const bool done = curl_easy_perform(easy) == CURLE_OK && nlohmann::json::parse(body, nullptr, false).is_object();
    curl_easy_cleanup(easy);
    return done;
}

template <class Step>
double SecondsOf(Step step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// An RDAP look-up of a 20 KB answer against a local HTTPS server, as a session
// makes it: its deadline, the GET waited for in the window's wait, the
// answer's checks. Each iteration also runs the floor, interleaved with it.
// The reported time is the look-up's; the counters are both medians and the
// ratio of the look-up to its floor.
void RdapLookUp(benchmark::State& state)
{
    const TestCertificateAuthority authority;
    HttpsServer server(authority.Issue({kHost}));
    const std::string answer = AnswerOfLength(kAnswerLength);
    server.Answer("/domain/example.com", HttpsAnswer::Json(answer));
    netseams::TrustOnlyCertificates(authority.CertificateFile().c_str());
    netseams::MapHttpsHost(kHost, server.Port(), "127.0.0.1");
    const std::string port = std::to_string(server.Port());
    const std::string base = "https://" + std::string(kHost) + ":" + port + "/";
    curl_slist* resolve = curl_slist_append(nullptr, (std::string(kHost) + ":" + port + ":127.0.0.1").c_str());
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/rdap+json");
    const RdapQuery query{RdapQueryKind::Domain, "example.com", "domain/example.com"};
    RdapClient client;
    Samples floor, lookUp;
    for (auto _ : state) {
        bool floorDone = false;
        const double floorSeconds = SecondsOf(
            [&] { floorDone = PlainGetAndParse(base + query.path, authority.CertificateFile(), resolve, headers); });
        RdapReply reply;
        const double lookUpSeconds = SecondsOf([&] {
            client.SetTimeOut(20000);
            reply = client.LookUp(base, query);
            client.KillTimeOut();
        });
        if (!floorDone || !reply.answered || reply.received != answer.size()) {
            state.SkipWithError("a GET did not get the whole answer");
            break;
        }
        state.SetIterationTime(lookUpSeconds);
        floor.Add(floorSeconds);
        lookUp.Add(lookUpSeconds);
    }
    curl_slist_free_all(resolve);
    curl_slist_free_all(headers);
    state.counters["floor_us"] = floor.MedianMicroseconds();
    state.counters["lookup_us"] = lookUp.MedianMicroseconds();
    state.counters["ratio"] =
        floor.MedianMicroseconds() > 0 ? lookUp.MedianMicroseconds() / floor.MedianMicroseconds() : 0;
    netseams::ResetNetSeams();
}
BENCHMARK(RdapLookUp)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
