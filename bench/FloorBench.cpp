#include "bench/BenchDialog.h"
#include "bench/ReplyShapes.h"
#include "bench/ViewFillFloor.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The view fill floor alone: a plain text view, the size of the result view,
// filled with a 16 KB reply; emptying it between fills is not timed.
void ViewFill(benchmark::State& state)
{
    const ReplyShape shape = ShapeOfArgument(state.range(0));
    const std::string reply = ReplyOfShape(shape);
    ViewFillFloor floor(BenchDialog().m_ctlResult.Widget()->size());
    for (auto _ : state) {
        floor.Fill(reply);
        state.PauseTiming();
        floor.Clear();
        state.ResumeTiming();
    }
    state.SetLabel(ShapeName(shape));
}
BENCHMARK(ViewFill)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
