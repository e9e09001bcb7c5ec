#include "app/QueryDlg.h"

#include "platform/file/TextFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kSaveFilter[] = "Text Files (*.txt)|*.txt||";
constexpr char kSaveExtension[] = "*.txt";
constexpr DWORD kSaveDialogFlags = OFN_CREATEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

// Each record ends in a blank line, so repeated saves build a readable log.
constexpr char kRecordSeparator[] = "\r\n\r\n";

// Read and write, appending, created if missing and never truncated; a new
// file is readable and writable.
int OpenSaveFile(const CString& path, TrailingCtrlZ ctrlZ)
{
    return OpenTextFile(path, kOpenReadWrite | kOpenAppend | kOpenCreate, kPermitRead | kPermitWrite, ctrlZ);
}

void ShowFailure(const char* failure, const CString& path) { AfxMessageBox(failure + path, MB_OK); }

}  // namespace

void CQueryDlg::OnResultMsgFilter(NMHDR* notification, LRESULT* result)
{
    // The view goes on handling every mouse message itself.
    *result = 0;
    // The menu opens where the right button went up, or where a menu key asked
    // for it (the caret) while the view holds a reply.
    const auto* filter = reinterpret_cast<const MSGFILTER*>(notification);
    if (filter->msg == WM_CONTEXTMENU && m_ctlResult.GetWindowTextLength() > 0)
        m_ptPopup = POINT{GET_X_LPARAM(filter->lParam), GET_Y_LPARAM(filter->lParam)};
    else if (filter->msg == WM_RBUTTONUP)
        GetCursorPos(&m_ptPopup);
    else
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_RESULT_MENU))
        return;
    // The referral counts while the query is still the one the reply answered.
    if (!m_strReferral.IsEmpty() && m_strQuery == m_strReferralQuery)
        menu.GetSubMenu(0)->AppendMenu(MF_STRING, ID_RESULT_QUERY_REFERRAL, "&Query " + m_strReferral);
    if (!m_strSuccessor.IsEmpty())
        menu.GetSubMenu(0)->AppendMenu(MF_STRING, ID_RESULT_QUERY_SUCCESSOR, "&Query " + m_strSuccessor);
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, m_ptPopup.x, m_ptPopup.y, AfxGetMainWnd());
    menu.DestroyMenu();
}

void CQueryDlg::OnSave()
{
    m_strSaveText = m_ctlResult.GetSelText();
    if (m_strSaveText.IsEmpty())
        m_ctlResult.GetWindowText(m_strSaveText);
    if (m_strSaveText.IsEmpty()) {
        AfxMessageBox("Nothing To Save", MB_OK);
        return;
    }

    CFileDialog dialog(FALSE, kSaveExtension, nullptr, kSaveDialogFlags, kSaveFilter);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    m_strSaveText += kRecordSeparator;

    // The test opening tells the user early that the file is out of reach; it changes nothing.
    const int testFile = OpenSaveFile(path, TrailingCtrlZ::Keep);
    m_nSaveFile = testFile;
    if (testFile == -1)
        ShowFailure("Open failed on ", path);

    m_nSaveFile = OpenSaveFile(path, TrailingCtrlZ::Remove);
    // Closed only now, so a reader of a pipe never finds every writer gone in between.
    if (testFile != -1)
        CloseTextFile(testFile);
    if (m_nSaveFile == -1) {
        ShowFailure("Open failed on ", path);
        return;
    }
    // A write cut short leaves part of a record in the file: that is a failure too.
    if (WriteTextFile(m_nSaveFile, m_strSaveText.GetString(), m_strSaveText.GetLength()) != m_strSaveText.GetLength())
        ShowFailure("Write failed on ", path);
    CloseTextFile(m_nSaveFile);
    m_nSaveFile = -1;
}
