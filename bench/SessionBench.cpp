#include "bench/BareExchange.h"
#include "bench/BenchDialog.h"
#include "bench/CpuTime.h"
#include "bench/ReplyShapes.h"
#include "bench/Samples.h"
#include "bench/ViewFillFloor.h"

#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"
#include "tests/support/WhoisServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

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
// the reply and its count on screen, against a 16 KB reply. Each iteration
// also runs the session's floors, interleaved with it: a bare exchange of the
// same bytes and a plain view filled with them. After the session the window's
// event loop runs once, as it does after a double-click, and paints the
// window's final state. The reported time is the session's; the counters are
// the medians of all three, the ratio of the session to the sum of its floors
// and the median repaint.
void DialogSession(benchmark::State& state)
{
    const ReplyShape shape = ShapeOfArgument(state.range(0));
    const std::string reply = ReplyOfShape(shape);
    WhoisServer server(WhoisScenario::ReplyThenClose(reply));
    CQueryDlg& dialog = BenchDialog();
    PrepareSession(dialog, server.Port(), "20");
    ViewFillFloor floor(dialog.m_ctlResult.Widget()->size());
    std::vector<char> buffer(kReplyLength + 1);
    const CString expectedCount(std::to_string(kReplyLength));
    Samples bare, fill, session, repaint;
    for (auto _ : state) {
        const double bareSeconds = SecondsOf([&] { BareExchange(server.Port(), buffer.data()); });
        const double fillSeconds = SecondsOf([&] { floor.Fill(reply); });
        floor.Clear();
        const double sessionSeconds = SecondsOf([&] { DoubleClickServer(dialog); });
        const double repaintSeconds = SecondsOf([] { QCoreApplication::processEvents(); });
        if (!(FieldText(dialog, IDC_BYTES_RECEIVED) == expectedCount)) {
            state.SkipWithError("the session did not show the whole reply");
            break;
        }
        state.SetIterationTime(sessionSeconds);
        bare.Add(bareSeconds);
        fill.Add(fillSeconds);
        session.Add(sessionSeconds);
        repaint.Add(repaintSeconds);
    }
    const double floorMicroseconds = bare.MedianMicroseconds() + fill.MedianMicroseconds();
    state.counters["bare_us"] = bare.MedianMicroseconds();
    state.counters["fill_us"] = fill.MedianMicroseconds();
    state.counters["session_us"] = session.MedianMicroseconds();
    state.counters["ratio"] = floorMicroseconds > 0 ? session.MedianMicroseconds() / floorMicroseconds : 0;
    state.counters["repaint_us"] = repaint.MedianMicroseconds();
    state.SetLabel(ShapeName(shape));
    netseams::ResetNetSeams();
}
BENCHMARK(DialogSession)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Emptying the result view of a 16 KB reply of 64-byte lines, shown and
// painted, as a session starts; beside it, interleaved, a plain view of the
// same size emptied the plain way (its text set to none). The counters are
// the medians and their ratio.
void ResultViewEmptied(benchmark::State& state)
{
    const std::string reply = ReplyOfShape(ReplyShape::Lines64);
    CQueryDlg& dialog = BenchDialog();
    ViewFillFloor floor(dialog.m_ctlResult.Widget()->size());
    Samples view, plain;
    for (auto _ : state) {
        dialog.m_ctlResult.SetWindowText(CString(reply));
        QCoreApplication::processEvents();
        const double viewSeconds = SecondsOf([&] { dialog.m_ctlResult.SetWindowText(CString()); });
        floor.Fill(reply);
        QCoreApplication::processEvents();
        const double plainSeconds = SecondsOf([&] { floor.Empty(); });
        floor.Clear();
        state.SetIterationTime(viewSeconds);
        view.Add(viewSeconds);
        plain.Add(plainSeconds);
    }
    state.counters["view_us"] = view.MedianMicroseconds();
    state.counters["plain_us"] = plain.MedianMicroseconds();
    state.counters["ratio"] =
        plain.MedianMicroseconds() > 0 ? view.MedianMicroseconds() / plain.MedianMicroseconds() : 0;
}
BENCHMARK(ResultViewEmptied)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
