/*
 * Builds the application objects and resources first, then the dialog, and hands the caller's
 * steps to its modal run.
 */
#include "bench/MainDialogRun.h"

#include "app/QueryApp.h"
#include "platform/ui/Resources.h"
#include "resources/VantrelResources.h"
#include "tests/support/DialogRun.h"

#include <QApplication>

#include <stdlib.h>

void RunInMainDialog(int& argc, char** argv, const std::function<void(CQueryDlg&, uiseams::MessageBoxScript&)>& steps)
{
    // Zero keeps a platform already set; QApplication reads the variable, so this comes before it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    CQueryApp queryApp;
    AfxSetResourceModule(VantrelResources());
    uiseams::MessageBoxScript boxes;
    uiseams::SetMessageBoxScript(&boxes);
    CQueryDlg dialog;
    queryApp.m_pMainWnd = &dialog;
    testsupport::RunModal(dialog, [&] { steps(dialog, boxes); });
    // Both pointers refer to locals, so they are cleared before return.
    queryApp.m_pMainWnd = nullptr;
    uiseams::SetMessageBoxScript(nullptr);
}
