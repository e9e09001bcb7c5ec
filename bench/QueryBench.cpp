#include "bench/BareExchange.h"
#include "bench/CpuTime.h"

#include "platform/core/SocketError.h"
#include "query/ReplyReader.h"
#include "query/TimeoutSocket.h"
#include "tests/support/WhoisServer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

constexpr int replyLength = 16384;
constexpr char request[] = "example.ac\r\n";
constexpr int requestLength = sizeof request - 1;

// One query over the timeout socket and the reply reader, as a session makes it.
void TimeoutSocketExchange(benchmark::State& state)
{
    WhoisServer server(WhoisScenario::ReplyThenClose(testsupport::ReplyOfLength(replyLength)));
    CTimeoutSocket socket;
    std::vector<char> buffer(replyLength + 1);
    for (auto _ : state) {
        socket.Create();
        socket.SetTimeOut(20000);
        socket.Connect("127.0.0.1", server.Port());
        socket.Send(request, requestLength);
        const ReplyRead read = ReceiveReply(socket, buffer.data(), replyLength);
        socket.KillTimeOut();
        socket.Close();
        if (read.nReceived != replyLength) {
            state.SkipWithError("short reply");
            break;
        }
    }
}
BENCHMARK(TimeoutSocketExchange)->UseRealTime();

// The same exchange over a bare blocking socket, for comparison.
void BareSocketExchange(benchmark::State& state)
{
    WhoisServer server(WhoisScenario::ReplyThenClose(testsupport::ReplyOfLength(replyLength)));
    std::vector<char> buffer(replyLength + 1);
    for (auto _ : state) {
        if (BareExchange(server.Port(), buffer.data()) != replyLength) {
            state.SkipWithError("short reply");
            break;
        }
    }
}
BENCHMARK(BareSocketExchange)->UseRealTime();

// A receive that waits 2 s on a silent server until its deadline: the CPU the
// process spends meanwhile (the server thread sleeps too).
void SilentWaitCpu(benchmark::State& state)
{
    WhoisServer server(WhoisScenario::SilentServer());
    CTimeoutSocket socket;
    char buffer[64];
    for (auto _ : state) {
        socket.Create();
        socket.Connect("127.0.0.1", server.Port());
        socket.Send(request, requestLength);
        const double before = CpuSeconds();
        socket.SetTimeOut(2000);
        const int result = socket.Receive(buffer, sizeof buffer);
        socket.KillTimeOut();
        state.counters["cpu_ms"] = (CpuSeconds() - before) * 1000.0;
        state.counters["interrupted"] = result == SOCKET_ERROR && WSAGetLastError() == WSAEINTR;
        socket.Close();
    }
}
BENCHMARK(SilentWaitCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
