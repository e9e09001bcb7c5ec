/*
 * Holds the current application object in g_app, set by the CWinApp constructor, and reaches the
 * main window and the given name through it. AfxWinMain therefore needs a CWinApp to exist before
 * it runs, and returns 1 without one.
 */
#include "platform/ui/WinApp.h"

#include "platform/text/TextCodec.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QFileInfo>

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp()
{
    // A later object may have taken the place; it then stays registered.
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() { return FALSE; }

int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT iconId) const { return AfxLoadIcon(iconId); }

void CWinApp::Enable3dControlsStatic() {}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

CString AppNameFromProgramFile(const char* path)
{
    // Only the last extension goes: "tool.v2.bin" gives "Tool.v2".
    QString name = QFileInfo(QString::fromLocal8Bit(path)).completeBaseName();
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return EncodeUtf8(name);
}

CString AfxGetAppName()
{
    if (g_app != nullptr && g_app->m_pszAppName != nullptr) {
        return g_app->m_pszAppName;
    }
    return AppNameFromProgramFile(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

BOOL AfxInitRichEdit() { return TRUE; }

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    // The result is ignored: ExitInstance runs either way.
    app->InitInstance();
    return app->ExitInstance();
}
