#include "app/QueryDlg.h"
#include "app/ServerGroups.h"

#include "app/ReplyStream.h"
#include "app/WayOn.h"
#include "servers/HostCharsets.h"

#include "errors/Errors.h"
#include "platform/net/ByteOrder.h"
#include "platform/net/SocketLibrary.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OnceBeforeEvents.h"
#include "query/QueryAsSent.h"
#include "query/ReferralServer.h"
#include "query/ReplyReader.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstring>
#include <memory>

// The query session: one WHOIS exchange with the server selected in the server
// list, from the double-click until the reply or the failure is shown.

namespace {

constexpr UINT kShortestTimeout = 15;
constexpr UINT kLongestTimeout = 180;
constexpr int kReplyLimit = 16384;
constexpr u_short kWhoisPort = 43;
constexpr WORD kSessionSocketVersion = 0x0002;

// The controls that could start another session or change its inputs, in the
// order they are disabled when a session starts and enabled when it ends:
// the group buttons, then these.
constexpr int kSessionControlsAfterGroups[] = {IDC_SERVER_LIST, IDC_ABOUT, IDC_EXIT, IDC_QUERY, IDC_TIMEOUT};

// What one session has to undo at its end, and the catalog object its error
// boxes use.
struct SessionState {
    // Made before anything the session changes asks for a repaint, so that a
    // repaint shows the view emptied.
    explicit SessionState(CRichEditCtrl& view) : viewEmptying([&view] { view.SetWindowText(CString()); }) {}

    void EmptyView() { viewEmptying.Run(); }

    CErrors errors;
    int nWaitCursors = 0;
    bool bLibraryStarted = false;
    // The session empties the result view while its query is on its way, or
    // sooner where the window could show the last reply first: in a wait that
    // repaints, before a box. Emptying it of a 16 KB reply then overlaps the
    // server's answer (bench DialogSession/0 on two processors: 1.19 to 1.23
    // times its floor before, 1.16 to 1.17 after, in the same hour).
    OnceBeforeEvents viewEmptying;
};

// A box of the session: the view is empty behind it.
void ShowSessionBox(SessionState& session, const CString& text)
{
    session.EmptyView();
    AfxMessageBox(text, MB_OK);
}

void ShowSessionBox(SessionState& session, UINT promptId)
{
    session.EmptyView();
    AfxMessageBox(promptId, MB_OK);
}

void EnableSessionControls(CQueryDlg& dialog, BOOL enable)
{
    for (const ServerGroup& group : kServerGroups)
        dialog.GetDlgItem(group.buttonId)->EnableWindow(enable);
    for (int id : kSessionControlsAfterGroups)
        dialog.GetDlgItem(id)->EnableWindow(enable);
}

void ShowProgress(CQueryDlg& dialog, SessionState& session, const CString& caption)
{
    dialog.SetWindowText(caption);
    dialog.BeginWaitCursor();
    ++session.nWaitCursors;
}

CString SearchingCaption(const CQueryDlg& dialog)
{
    return dialog.m_strBaseCaption + " - Searching for " + dialog.m_strServer + " ..." + "    PLEASE WAIT";
}

CString ConnectingCaption(const CQueryDlg& dialog)
{
    return dialog.m_strBaseCaption + " - Connecting to " + dialog.m_strAddress + ":43";
}

CString ConnectedCaption(const CQueryDlg& dialog)
{
    return dialog.m_strBaseCaption + " - Connected to " + dialog.m_strAddress + ":43 ..." + "    PLEASE WAIT";
}

// Releases the socket library once for the session's own start; a session
// whose start failed has nothing of its own to release.
void ReleaseSocketLibrary(SessionState& session)
{
    if (!session.bLibraryStarted)
        return;
    WSACleanup();
    session.bLibraryStarted = false;
}

// The error box for the error code the session captured last. Answered with
// OK, the session releases the socket library and shows the base caption.
void ShowErrorBox(CQueryDlg& dialog, SessionState& session)
{
    session.errors.SetMessageString();
    session.EmptyView();
    if (AfxMessageBox(session.errors.m_strMessage, MB_OK) != IDOK)
        return;
    ReleaseSocketLibrary(session);
    dialog.SetWindowText(dialog.m_strBaseCaption);
}

// Stops the deadline and captures the error of the step that failed before
// anything else can touch the thread's last socket error.
void StopDeadlineAndCaptureError(CQueryDlg& dialog, SessionState& session)
{
    const BOOL stopped = dialog.m_socket.KillTimeOut();
    session.errors.GetError();
    if (!stopped)
        ShowSessionBox(session, "Could not destruct timer");
}

CString FirstAddress(const HOSTENT& host)
{
    IN_ADDR address{};
    std::memcpy(&address, host.h_addr_list[0], sizeof address);
    return inet_ntoa(address);
}

// Reads the reply into the dialog: the byte count into m_nReceived and the text
// up to the first NUL byte into m_strReply. A reply cut short by an error after
// some bytes keeps those bytes; the error box then tells what ended it.
void ReadReply(CQueryDlg& dialog, SessionState& session)
{
    auto buffer = std::make_unique<char[]>(kReplyLimit + 1);
    const ReplyRead read = ReceiveReply(dialog.m_socket, buffer.get(), kReplyLimit);
    dialog.m_nReceived = read.nReceived;
    StopDeadlineAndCaptureError(dialog, session);
    if (dialog.m_nReceived <= 0 || read.bEndedByError)
        ShowErrorBox(dialog, session);
    if (dialog.m_nReceived > 0) {
        buffer[dialog.m_nReceived] = '\0';
        dialog.m_strReply = CString(buffer.get());
    } else {
        dialog.m_strReply.Empty();
    }
}

// Shows the reply of host: a reply that is not plain UTF-8 is read in the
// charset the host is known to answer in, if any.
void StreamReplyIntoResultView(CQueryDlg& dialog, EDITSTREAMCALLBACK callback, const CString& host)
{
    ReplyStream reply{&dialog.m_strReply};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reply), 0, callback};
    const ReplyCharset charset = [&host] { return HostCharset(host); };
    dialog.m_ctlResult.StreamIn(SF_TEXT, stream, charset, kReplyLimit);
}

// Looks the server up, connects, sends the query and shows the reply. A failed
// step shows its error box and ends the exchange.
void RunExchange(CQueryDlg& dialog, SessionState& session, EDITSTREAMCALLBACK streamCallback)
{
    session.bLibraryStarted = WSAStartup(kSessionSocketVersion, &dialog.m_wsaData) == 0;
    if (!session.bLibraryStarted)
        ShowSessionBox(session, IDP_SOCKETS_INIT_FAILED);

    dialog.m_pHostEnt = gethostbyname(dialog.m_strServer);
    if (dialog.m_pHostEnt == nullptr) {
        session.errors.GetError();
        ShowErrorBox(dialog, session);
        return;
    }
    dialog.m_strAddress = FirstAddress(*dialog.m_pHostEnt);
    dialog.m_pServEnt = getservbyname("whois", "tcp");
    dialog.m_nPort = dialog.m_pServEnt ? ntohs(static_cast<u_short>(dialog.m_pServEnt->s_port)) : kWhoisPort;

    if (!dialog.m_socket.Create()) {
        session.errors.GetError();
        ShowErrorBox(dialog, session);
        return;
    }
    if (dialog.m_socket.SetTimeOut(static_cast<UINT>(dialog.m_nTimeoutMs)) == 0)
        ShowSessionBox(session, "Could not setup timer - try again");

    if (!dialog.m_socket.Connect(dialog.m_strServer, static_cast<UINT>(dialog.m_nPort))) {
        StopDeadlineAndCaptureError(dialog, session);
        ShowErrorBox(dialog, session);
        return;
    }
    ShowProgress(dialog, session, ConnectingCaption(dialog));

    dialog.m_strCrLf = "\r\n";
    dialog.m_strRequest = QueryAsSent(dialog.m_strQuery) + dialog.m_strCrLf;
    dialog.m_nRequestLength = dialog.m_strRequest.GetLength();
    if (dialog.m_socket.Send(dialog.m_strRequest.GetString(), dialog.m_nRequestLength, 0) == SOCKET_ERROR) {
        StopDeadlineAndCaptureError(dialog, session);
        ShowErrorBox(dialog, session);
        return;
    }
    ShowProgress(dialog, session, ConnectedCaption(dialog));
    session.EmptyView();

    ReadReply(dialog, session);
    dialog.m_strReferral = ReferralServer(dialog.m_strReply, dialog.m_strServer);
    dialog.m_strReferralQuery = dialog.m_strQuery;
    StreamReplyIntoResultView(dialog, streamCallback, dialog.m_strServer);
    ReleaseSocketLibrary(session);
    dialog.m_strBytesReceived = dialog.m_nReceived > 0 ? CString(std::to_string(dialog.m_nReceived)) : CString("Error");
}

// What every session ends with, whichever way the exchange went.
void EndSession(CQueryDlg& dialog, SessionState& session)
{
    session.EmptyView();
    dialog.m_socket.Close();
    dialog.UpdateData(FALSE);
    EnableSessionControls(dialog, TRUE);
    dialog.SetWindowText(dialog.m_strBaseCaption);
    for (; session.nWaitCursors > 0; --session.nWaitCursors)
        dialog.EndWaitCursor();
    dialog.m_ctlResult.EnableWindow(dialog.m_ctlResult.GetWindowTextLength() != 0);
}

// Disabling the session's controls took the focus away; the user gets it back
// where it was once the dialog data were read, if that control can take it.
// After a failed exchange that is the field the exchange pointed at, whose text
// is selected again as the exchange left it.
void GiveFocusBack(CQueryDlg& dialog, CWnd* control, BOOL dataRead)
{
    if (control == nullptr || !control->IsWindowEnabled() || !control->IsWindowVisible())
        return;
    if (dataRead)
        control->SetFocus();
    else
        dialog.GotoDlgCtrl(control);
}

// The server the session asks: the host given, or the server list's selection,
// whose index is kept. A host given leaves the list and its index alone.
void TakeServer(CQueryDlg& dialog, const CString* host)
{
    if (host != nullptr) {
        dialog.m_strServer = *host;
        return;
    }
    dialog.m_nServerIndex = dialog.m_lstServers.GetCurSel();
    dialog.m_lstServers.GetText(dialog.m_nServerIndex, dialog.m_strServer);
}

}  // namespace

void CQueryDlg::OnDblclkServerList()
{
    // Without a selected server there is nothing to ask.
    if (m_lstServers.GetCurSel() == LB_ERR)
        return;
    RunQuerySession(nullptr);
}

void CQueryDlg::OnQueryReferral()
{
    // Copied: the session forgets the referral of the reply it replaces.
    const CString host = m_strReferral;
    RunQuerySession(&host);
}

void CQueryDlg::RunQuerySession(const CString* host)
{
    const BOOL dataRead = UpdateData(TRUE);
    CWnd* focusBefore = GetFocusControl();
    m_nTimeout = std::clamp(m_nTimeout, kShortestTimeout, kLongestTimeout);
    m_nTimeoutMs = static_cast<int>(m_nTimeout * 1000);
    TakeServer(*this, host);
    // The RDAP group's services answer over RDAP, whose look-up shows its own
    // progress; a host given is a WHOIS server.
    const bool bRdap = host == nullptr && m_radRdap.GetCheck() == BST_CHECKED;
    // The WHOIS server's name is looked up while the window gets ready for the
    // session: the look-up's thread wakes meanwhile, which took 60 of the
    // look-up's 95 us (bench DialogSession/0: 1.24 times its floor before, 1.20
    // after).
    if (!bRdap)
        LookUpHostAhead(m_strServer);
    SessionState session(m_ctlResult);
    EnableSessionControls(*this, FALSE);
    m_strBytesReceived.Empty();
    UpdateData(FALSE);
    m_strReferral.Empty();

    if (bRdap) {
        RunRdapLookUp(session.viewEmptying);
    } else {
        ShowProgress(*this, session, SearchingCaption(*this));
        RunExchange(*this, session, StreamInCallback);
    }
    EndSession(*this, session);
    ShowWayOn(*this);
    GiveFocusBack(*this, focusBefore, dataRead);
}

// Hands the result view the next part of the reply; the reply is emptied
// once the view has all of it.
DWORD CQueryDlg::StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG requested, LONG* returned)
{
    ReplyStream& stream = *reinterpret_cast<ReplyStream*>(cookie);
    const int left = stream.reply->GetLength() - stream.offset;
    const int count = std::min(static_cast<int>(std::max<LONG>(requested, 0)), left);
    std::memcpy(buffer, stream.reply->GetString() + stream.offset, static_cast<size_t>(count));
    *returned = count;
    stream.offset += count;
    if (count == 0)
        stream.reply->Empty();
    return 0;
}
