#include "bench/BenchDialog.h"
#include "bench/Samples.h"
#include "bench/ViewFillFloor.h"

#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"
#include "tests/app/RdapBootstrapFiles.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TestCertificates.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testsupport::HttpsAnswer;
using testsupport::HttpsServer;
using testsupport::TestCertificateAuthority;

constexpr const char* kRegistry = "rdap.verisign.com";
constexpr const char* kPath = "/com/v1/domain/example.com";
constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

// A domain answer of the usual members, its name servers repeated to this
// length, made up with blanks.
std::string AnswerOfLength(std::size_t length)
{
    std::string answer = R"({"objectClassName":"domain","handle":"2336799_DOMAIN_COM-VRSN","ldhName":"EXAMPLE.COM",)"
                         R"("status":["client delete prohibited","client transfer prohibited"],)"
                         R"("events":[{"eventAction":"registration","eventDate":"1995-08-14T04:00:00Z"}],)"
                         R"("nameservers":[)";
    const std::string closing = R"(]})";
    for (int server = 0;; ++server) {
        const std::string next = (server ? "," : "") + std::string(R"({"objectClassName":"nameserver","ldhName":"NS)") +
                                 std::to_string(server) + R"(.EXAMPLE.NET","status":["active"]})";
        if (answer.size() + next.size() + closing.size() > length) {
            break;
        }
        answer += next;
    }
    answer.append(length - answer.size() - closing.size(), ' ');
    return answer + closing;
}

// A store of the system's size that trusts the local server: the system's
// bundle and the test CA in one file, removed with the object. Its name is
// its own, as the test CA's is: the HTTPS library keeps a store by its
// file's name.
class SystemSizeStore {
public:
    explicit SystemSizeStore(const TestCertificateAuthority& authority)
        : m_path(authority.CertificateFile() + ".system-size.pem")
    {
        std::ifstream system(kSystemBundle, std::ios::binary);
        std::ifstream test(authority.CertificateFile(), std::ios::binary);
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << system.rdbuf() << test.rdbuf();
    }
    ~SystemSizeStore() { std::filesystem::remove(m_path); }
    SystemSizeStore(const SystemSizeStore&) = delete;
    SystemSizeStore& operator=(const SystemSizeStore&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The floor's GET: the same library on one handle kept for the whole run,
// blocking in its own wait, trusting the same store.
class KeptGet {
public:
    KeptGet(const std::string& url, const std::string& caFile, const std::string& resolve)
        : m_easy(curl_easy_init()),
          m_resolve(curl_slist_append(nullptr, resolve.c_str())),
          m_headers(curl_slist_append(nullptr, "Accept: application/rdap+json"))
    {
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(m_easy, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(m_easy, CURLOPT_RESOLVE, m_resolve);
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_body);
    }
    ~KeptGet()
    {
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_resolve);
        curl_slist_free_all(m_headers);
    }
    KeptGet(const KeptGet&) = delete;
    KeptGet& operator=(const KeptGet&) = delete;

    // The body, "" when the GET failed.
    const std::string& Get()
    {
        m_body.clear();
        if (curl_easy_perform(m_easy) != CURLE_OK) {
            m_body.clear();
        }
        return m_body;
    }

private:
    CURL* m_easy;
    curl_slist* m_resolve;
    curl_slist* m_headers;
    std::string m_body;
};

// The longest time between two rounds of the thread's event loop while a
// step runs: a timer due at every round notes each one.
class LoopGaps {
public:
    LoopGaps()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Note(); });
    }
    template <class Step>
    void Watch(Step step)
    {
        m_since.start();
        m_timer.start(0);
        step();
        Note();
        m_timer.stop();
    }
    double LongestMs() const { return m_longestMs; }

private:
    void Note()
    {
        m_longestMs = std::max(m_longestMs, static_cast<double>(m_since.nsecsElapsed()) / 1e6);
        m_since.restart();
    }
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longestMs = 0;
};

CString FieldText(CQueryDlg& dialog, int id)
{
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text;
}

// The main window's RDAP group on a registry whose base URL is a local HTTPS
// server answering for rdap.verisign.com, trusted through a store of the
// system's size.
class RdapRig {
public:
    explicit RdapRig(const std::string& answer)
        : m_store(m_authority),
          m_server(m_authority.Issue({kRegistry})),
          m_files(m_server.Port()),
          m_answer(answer),
          m_floorGet("https://" + std::string(kRegistry) + ":" + Port() + kPath, m_store.Path(),
                     std::string(kRegistry) + ":" + Port() + ":127.0.0.1")
    {
        m_server.Answer(kPath, HttpsAnswer::Json(answer));
        netseams::TrustOnlyCertificates(m_store.Path().c_str());
        netseams::MapHttpsHost(kRegistry, m_server.Port(), "127.0.0.1");
        CQueryDlg& dialog = BenchDialog();
        dialog.GetDlgItem(IDC_QUERY)->SetWindowText("example.com");
        dialog.GetDlgItem(IDC_TIMEOUT)->SetWindowText("20");
        dialog.m_radRdap.SetCheck(BST_CHECKED);
        dialog.OnCmdMsg(IDC_RAD_RDAP, BN_CLICKED);
        const std::string item = std::string(kRegistry) + ":" + Port();
        CString text;
        for (int i = 0; i < dialog.m_lstServers.GetCount(); ++i) {
            dialog.m_lstServers.GetText(i, text);
            if (text.Bytes() == item) {
                dialog.m_lstServers.SetCurSel(i);
            }
        }
    }
    ~RdapRig() { netseams::ResetNetSeams(); }
    RdapRig(const RdapRig&) = delete;
    RdapRig& operator=(const RdapRig&) = delete;

    // One whole look-up from the double-click; false when the view does not
    // show the whole answer.
    bool Session()
    {
        CQueryDlg& dialog = BenchDialog();
        dialog.OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK);
        return FieldText(dialog, IDC_BYTES_RECEIVED) == CString(std::to_string(m_answer.size()));
    }
    std::string Shown()
    {
        CString text;
        BenchDialog().m_ctlResult.GetWindowText(text);
        return text.Bytes();
    }
    const std::string& FloorGet() { return m_floorGet.Get(); }

private:
    std::string Port() const { return std::to_string(m_server.Port()); }

    TestCertificateAuthority m_authority;
    SystemSizeStore m_store;
    HttpsServer m_server;
    RdapBootstrapFiles m_files;
    std::string m_answer;
    KeptGet m_floorGet;
};

bool Parses(const std::string& body) { return nlohmann::json::parse(body, nullptr, false).is_object(); }

// A whole RDAP look-up of the main window, double-click to the answer shown,
// against a local server trusted through a store of the system's size. Each
// iteration also runs its floor, interleaved with it: one GET of the same
// answer on a kept handle of the same library, one parse of it, and a plain
// view filled with the text the look-up showed. The reported time is the
// look-up's; the counters are medians, the ratio of the look-up to its
// floor, and the longest event-loop gap of all look-ups.
void RdapSession(benchmark::State& state)
{
    const std::string answer = AnswerOfLength(static_cast<std::size_t>(state.range(0)));
    RdapRig rig(answer);
    if (!rig.Session()) {
        state.SkipWithError("the look-up did not show the whole answer");
        return;
    }
    const std::string shown = rig.Shown();
    ViewFillFloor view(BenchDialog().m_ctlResult.Widget()->size());
    Samples get, parse, fill, session;
    LoopGaps gaps;
    for (auto _ : state) {
        std::string body;
        const double getSeconds = SecondsOf([&] { body = rig.FloorGet(); });
        bool parsed = false;
        const double parseSeconds = SecondsOf([&] { parsed = Parses(body); });
        const double fillSeconds = SecondsOf([&] { view.Fill(shown); });
        view.Clear();
        bool whole = false;
        const double sessionSeconds = SecondsOf([&] { gaps.Watch([&] { whole = rig.Session(); }); });
        QCoreApplication::processEvents();
        if (body != answer || !parsed || !whole) {
            state.SkipWithError("a GET did not get the whole answer");
            break;
        }
        state.SetIterationTime(sessionSeconds);
        get.Add(getSeconds);
        parse.Add(parseSeconds);
        fill.Add(fillSeconds);
        session.Add(sessionSeconds);
    }
    const double floor = get.MedianMicroseconds() + parse.MedianMicroseconds() + fill.MedianMicroseconds();
    state.counters["get_us"] = get.MedianMicroseconds();
    state.counters["parse_us"] = parse.MedianMicroseconds();
    state.counters["fill_us"] = fill.MedianMicroseconds();
    state.counters["session_us"] = session.MedianMicroseconds();
    state.counters["ratio"] = floor > 0 ? session.MedianMicroseconds() / floor : 0;
    state.counters["gap_ms"] = gaps.LongestMs();
}
// Iterations of each size fixed, so that every median stands on tens of
// look-ups: timed to a minimum, the 386 KB and 1 MiB answers ran 4 to 10
// each and their ratios moved from 1.2 to 1.7 between runs. The four run in
// about a minute.
BENCHMARK(RdapSession)->Arg(20 * 1024)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RdapSession)->Arg(100 * 1024)->Iterations(240)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RdapSession)->Arg(386 * 1024)->Iterations(70)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RdapSession)->Arg(1024 * 1024)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

long PeakRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The first look-up of a process, which loads the HTTPS library and reads the
// CA store, against the next one. Meaningful only as the process's first
// look-up: run it alone (--benchmark_filter=RdapFirstLookUp).
void RdapFirstLookUp(benchmark::State& state)
{
    const std::string answer = AnswerOfLength(20 * 1024);
    RdapRig rig(answer);
    for (auto _ : state) {
        LoopGaps firstGaps;
        LoopGaps warmGaps;
        const long rssBefore = PeakRssKib();
        bool whole = false;
        const double first = SecondsOf([&] { firstGaps.Watch([&] { whole = rig.Session(); }); });
        const long rssAfter = PeakRssKib();
        QCoreApplication::processEvents();
        const double warm = SecondsOf([&] { warmGaps.Watch([&] { whole = whole && rig.Session(); }); });
        if (!whole) {
            state.SkipWithError("a look-up did not show the whole answer");
            break;
        }
        state.SetIterationTime(first);
        state.counters["first_ms"] = first * 1000;
        state.counters["warm_ms"] = warm * 1000;
        state.counters["peak_rss_growth_kib"] = static_cast<double>(rssAfter - rssBefore);
        state.counters["first_gap_ms"] = firstGaps.LongestMs();
        state.counters["warm_gap_ms"] = warmGaps.LongestMs();
    }
}
BENCHMARK(RdapFirstLookUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
