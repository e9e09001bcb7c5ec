/*
 * Opens and paints the main window and handles its Exit and About buttons. OnInitDialog binds the
 * controls, sets the starting time-out and enabled states, and keeps the caption that query
 * sessions extend and later restore. DoDataExchange carries the query, time-out and counters
 * between fields and members, in the direction UpdateData asks for.
 */
#include "app/QueryDlg.h"

#include "app/AboutDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ProcessExit.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kMaxQueryChars = 64;
constexpr UINT kDefaultTimeoutSeconds = 20;

}  // namespace

// The icon is loaded through the application object, which must exist by now. Both time-outs stay
// 0 until OnInitDialog sets them.
CQueryDlg::CQueryDlg(CWnd* parent)
    : CDialog(IDD_QUERY_DIALOG, parent),
      m_nTimeoutMs(0),
      m_strQuery(""),
      m_strServerCount(""),
      m_strBytesReceived(""),
      m_nTimeout(0),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

CQueryDlg::~CQueryDlg() = default;

void CQueryDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOOLTIPS, m_chkTooltips);
    DDX_Control(dx, IDC_RESULT, m_ctlResult);
    ExchangeServerGroupButtons(dx);
    DDX_Control(dx, IDC_SERVER_LIST, m_lstServers);
    DDX_Text(dx, IDC_QUERY, m_strQuery);
    // Has to follow the query's DDX_Text directly, as a failed check points at the control
    // exchanged last.
    DDV_MaxChars(dx, m_strQuery, kMaxQueryChars);
    DDX_Text(dx, IDC_SERVER_COUNT, m_strServerCount);
    DDX_Text(dx, IDC_BYTES_RECEIVED, m_strBytesReceived);
    DDX_Text(dx, IDC_TIMEOUT, m_nTimeout);
}

// The group buttons' rows come from the server group table, after these.
BEGIN_MESSAGE_MAP_THEN(CQueryDlg, ServerGroupMessageMap())
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_LBN_DBLCLK(IDC_SERVER_LIST, OnDblclkServerList)
    ON_EN_CHANGE(IDC_QUERY, OnChangeQuery)
    ON_NOTIFY(EN_MSGFILTER, IDC_RESULT, OnResultMsgFilter)
    ON_COMMAND(ID_RESULT_SAVE, OnSave)
    ON_COMMAND(ID_RESULT_QUERY_REFERRAL, OnQueryReferral)
    ON_COMMAND(ID_RESULT_QUERY_SUCCESSOR, OnQuerySuccessor)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_TOOLTIPS, OnTooltips)
END_MESSAGE_MAP()

BOOL CQueryDlg::OnInitDialog()
{
    // Binds the control members; the calls on them below depend on it.
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, ICON_BIG);
    SetIcon(m_hIcon, ICON_SMALL);

    m_chkTooltips.SetCheck(BST_CHECKED);
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    AddTools();

    if (CSystemMenu* systemMenu = GetSystemMenu(FALSE)) {
        systemMenu->ModifyMenu(SC_MAXIMIZE, MF_STRING | MF_BYCOMMAND | MF_GRAYED, 0, nullptr);
        systemMenu->ModifyMenu(SC_SIZE, MF_STRING | MF_BYCOMMAND | MF_GRAYED, 0, nullptr);
    }

    // Set before UpdateData(FALSE), which writes 20 into the field; the socket's deadline is then
    // 20 * 1000 = 20000 ms. Each session reads the field again and recomputes both.
    m_nTimeout = kDefaultTimeoutSeconds;
    UpdateData(FALSE);
    m_nTimeoutMs = static_cast<int>(m_nTimeout * 1000);

    // Without this mask the view sends no EN_MSGFILTER for the mouse, and OnResultMsgFilter would
    // not be called for it.
    m_ctlResult.SetEventMask(ENM_MOUSEEVENTS);

    // The view is empty at first; a session's end enables it only if it holds text.
    GetDlgItem(IDC_RESULT)->EnableWindow(FALSE);
    GetDlgItem(IDC_ABOUT)->EnableWindow(TRUE);
    GetDlgItem(IDC_EXIT)->EnableWindow(TRUE);
    GetDlgItem(IDC_SERVER_LIST)->EnableWindow(FALSE);

    // Taken before a session can change the caption, as progress captions are built on it.
    GetWindowText(m_strBaseCaption);
    return TRUE;
}

void CQueryDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    // Made only on the minimized path, since the base class paints for itself in the other case.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    // Centres the icon, rounding an odd gap up: a client width of 37 and an icon of 32 give (37 -
    // 32 + 1) / 2 = 3.
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CQueryDlg::OnQueryDragIcon() { return m_hIcon; }

void CQueryDlg::OnExit() { ExitProcessImmediately(0); }

void CQueryDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}
