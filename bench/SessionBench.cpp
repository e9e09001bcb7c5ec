#include "bench/BenchDialog.h"
#include "bench/CpuTime.h"

#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"
#include "tests/support/WhoisServer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

constexpr int replyLength = 16384;

CString FieldText(CQueryDlg& dialog, int id)
{
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text;
}

// Types a query, shows the .org group, selects its server and points that
// server's name and the WHOIS service at the local server.
void PrepareSession(CQueryDlg& dialog, std::uint16_t port, const char* timeoutSeconds)
{
    dialog.GetDlgItem(IDC_QUERY)->SetWindowText("example.org");
    dialog.GetDlgItem(IDC_TIMEOUT)->SetWindowText(timeoutSeconds);
    dialog.OnCmdMsg(IDC_RAD_ORG, BN_CLICKED);
    dialog.m_lstServers.SetCurSel(0);
    CString server;
    dialog.m_lstServers.GetText(0, server);
    netseams::SetHostEntry(server.GetString(), "127.0.0.1");
    netseams::SetServiceEntry("whois", "tcp", port);
}

void DoubleClickServer(CQueryDlg& dialog) { dialog.OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK); }

// One whole session of the main dialog, from the double-click on the server to
// the reply and its count on screen, against a 16 KB reply.
void DialogSession(benchmark::State& state)
{
    WhoisServer server(WhoisScenario::ReplyThenClose(testsupport::ReplyOfLength(replyLength)));
    CQueryDlg& dialog = BenchDialog();
    PrepareSession(dialog, server.Port(), "20");
    for (auto _ : state) {
        DoubleClickServer(dialog);
        if (!(FieldText(dialog, IDC_BYTES_RECEIVED) == CString(std::to_string(replyLength)))) {
            state.SkipWithError("the session did not show the whole reply");
            break;
        }
    }
    netseams::ResetNetSeams();
}
BENCHMARK(DialogSession)->UseRealTime();

// A whole session against a silent server: the deadline of 20 s passes in 2 s
// on a clock ten times fast. The CPU the process spends meanwhile, the
// session's own boxes and repaints included.
void DialogSessionSilentWaitCpu(benchmark::State& state)
{
    WhoisServer server(WhoisScenario::SilentServer());
    CQueryDlg& dialog = BenchDialog();
    PrepareSession(dialog, server.Port(), "20");
    netseams::SetTimerClockScale(10);
    for (auto _ : state) {
        const double before = CpuSeconds();
        DoubleClickServer(dialog);
        state.counters["cpu_ms"] = (CpuSeconds() - before) * 1000.0;
        state.counters["timed_out"] = FieldText(dialog, IDC_BYTES_RECEIVED) == CString("Error");
    }
    netseams::ResetNetSeams();
}
BENCHMARK(DialogSessionSilentWaitCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
