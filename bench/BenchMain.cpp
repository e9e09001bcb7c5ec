#include "bench/BenchDialog.h"
#include "bench/MainDialogRun.h"

#include <benchmark/benchmark.h>

namespace {

CQueryDlg* runningDialog = nullptr;

}  // namespace

CQueryDlg& BenchDialog() { return *runningDialog; }

// Runs every benchmark from inside the main dialog's modal loop, as the query
// session runs inside the double-click handler. Boxes are answered with OK.
int main(int argc, char** argv)
{
    RunInMainDialog(argc, argv, [&](CQueryDlg& dialog, uiseams::MessageBoxScript&) {
        benchmark::Initialize(&argc, argv);
        runningDialog = &dialog;
        benchmark::RunSpecifiedBenchmarks();
        runningDialog = nullptr;
    });
    benchmark::Shutdown();
    return 0;
}
