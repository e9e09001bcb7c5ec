#include "bench/BenchDialog.h"

#include "app/QueryApp.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiSeams.h"
#include "platform/ui/WinApp.h"
#include "resources/VantrelResources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <stdlib.h>

namespace {

CQueryDlg* runningDialog = nullptr;

}  // namespace

CQueryDlg& BenchDialog() { return *runningDialog; }

// Runs every benchmark from inside the main dialog's modal loop, as the query
// session runs inside the double-click handler. Boxes are answered with OK.
int main(int argc, char** argv)
{
    // Offscreen unless the caller chose a platform, so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    CQueryApp queryApp;
    AfxSetResourceModule(VantrelResources());
    uiseams::MessageBoxScript boxes;
    uiseams::SetMessageBoxScript(&boxes);
    CQueryDlg dialog;
    queryApp.m_pMainWnd = &dialog;
    runningDialog = &dialog;
    QTimer::singleShot(0, [&dialog] {
        benchmark::RunSpecifiedBenchmarks();
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    runningDialog = nullptr;
    queryApp.m_pMainWnd = nullptr;
    uiseams::SetMessageBoxScript(nullptr);
    benchmark::Shutdown();
    return 0;
}
