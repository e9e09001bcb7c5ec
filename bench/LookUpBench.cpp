#include "bench/CpuTime.h"

#include "platform/net/NetSeams.h"
#include "platform/net/SocketLibrary.h"

#include <benchmark/benchmark.h>

#include <QTimer>

namespace {

constexpr char host[] = "whois.bench.test";

// One name look-up as a session makes it: handed to a worker while the window
// thread waits, with an answer that is there at once.
void NameLookUp(benchmark::State& state)
{
    netseams::SetHostEntry(host, "127.0.0.1");
    for (auto _ : state) {
        if (!gethostbyname(host)) {
            state.SkipWithError("no address");
            break;
        }
    }
    netseams::ResetNetSeams();
}
BENCHMARK(NameLookUp)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A look-up whose answer takes 2 s, as with a slow name server: the CPU the
// process spends while the window thread waits for it.
void SlowLookUpCpu(benchmark::State& state)
{
    netseams::SetHostEntry(host, "127.0.0.1");
    for (auto _ : state) {
        netseams::HoldHostLookups(true);
        QTimer::singleShot(2000, Qt::PreciseTimer, [] { netseams::HoldHostLookups(false); });
        const double before = CpuSeconds();
        const bool found = gethostbyname(host) != nullptr;
        state.counters["cpu_ms"] = (CpuSeconds() - before) * 1000.0;
        state.counters["found"] = found;
    }
    netseams::ResetNetSeams();
}
BENCHMARK(SlowLookUpCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
