#include "app/QueryApp.h"

#include "app/QueryDlg.h"
#include "platform/net/SocketLibrary.h"
#include "platform/ui/MessageBox.h"
#include "resources/ResourceIds.h"

BOOL CQueryApp::InitInstance()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED, MB_OK);
        return FALSE;
    }
    AfxInitRichEdit();
    Enable3dControlsStatic();

    CQueryDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The window is gone; so is the main window, even one that never opened.
    m_pMainWnd = nullptr;
    return FALSE;
}
