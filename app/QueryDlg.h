#pragma once

#include "platform/core/CString.h"
#include "platform/net/SocketTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/ToolTipCtrl.h"
#include "query/TimeoutSocket.h"
#include "rdap/RdapBootstrap.h"
#include "rdap/RdapClient.h"

#include <cstddef>

class OnceBeforeEvents;
struct ServerGroup;

// The main window of Vantrel, on dialog template 102. Its handlers live in one
// source file per concern: QueryDlg.cpp (opening, painting, Exit, About),
// ServerGroups.cpp (group buttons and the query field), KeyCommands.cpp, RdapGroup.cpp (the
// RDAP group's list and selection), Tooltips.cpp, QuerySession.cpp (the WHOIS
// query, also with the server a reply refers to), RdapLookUp.cpp (the RDAP
// look-up), WayOn.cpp (the way on from a server that is gone) and
// ResultSave.cpp (the result view's menu and saving).
class CQueryDlg : public CDialog {
public:
    explicit CQueryDlg(CWnd* parent = nullptr);
    ~CQueryDlg() override;

    BOOL PreTranslateMessage(UIMSG* message) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HICON OnQueryDragIcon();

    // Server group selection and the query field: one handler per row of
    // kServerGroups (ServerGroups.h), and the message table's rows for them.
    template <size_t Row>
    void OnServerGroup();
    static const AFX_MSGMAP* ServerGroupMessageMap();
    void OnChangeQuery();

    // The query session, with the selected server or the referral server.
    void OnDblclkServerList();
    void OnQueryReferral();
    // A session with the host the way on names.
    void OnQuerySuccessor();
    static DWORD StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG requested, LONG* returned);

    // The result view's menu and saving.
    void OnResultMsgFilter(NMHDR* notification, LRESULT* result);
    void OnSave();

    // The keys beyond the controls' own: Ctrl+1 to Ctrl+8 choose the groups
    // in their order on screen; Space in the server list starts the session
    // on the selected server. TRUE when the key was one of them.
    BOOL TranslateKeyCommand(const UIMSG& message);

    void OnExit();
    void OnAbout();
    void OnTooltips();

    DECLARE_MESSAGE_MAP()

private:
    void ShowServerGroup(const ServerGroup& shown);
    // DDX_Control for every group button.
    void ExchangeServerGroupButtons(CDataExchange* dx);
    // One session with the selected server, or with this host when given.
    void RunQuerySession(const CString* host);
    // The session's exchange with a service of the RDAP group; it runs
    // viewEmptying, which empties the result view, before anything shows.
    void RunRdapLookUp(OnceBeforeEvents& viewEmptying);
    void AddTools();
    void RemoveTools();

public:
    // The dialog's state, in this order.
    CToolTipCtrl m_ToolTip;
    int m_nTimeoutMs;
    CTimeoutSocket m_socket;
    CString m_strBaseCaption;
    CButton m_chkTooltips;
    CRichEditCtrl m_ctlResult;
    CButton m_radOrg;
    CButton m_radNet;
    CButton m_radMil;
    CButton m_radGov;
    CButton m_radEdu;
    CButton m_radCom;
    CButton m_radAz;
    CButton m_radRdap;
    CListBox m_lstServers;
    CString m_strQuery;
    CString m_strServerCount;
    CString m_strBytesReceived;
    UINT m_nTimeout;
    HICON m_hIcon;

    // The query session's working state; the last session's values remain.
    int m_nReceived = 0;
    int m_nRequestLength = 0;
    CString m_strReply;
    CString m_strAddress;
    CString m_strCrLf;
    CString m_strRequest;
    int m_nPort = 0;
    SERVENT* m_pServEnt = nullptr;
    HOSTENT* m_pHostEnt = nullptr;
    WSADATA m_wsaData{};
    CString m_strServer;
    int m_nServerIndex = 0;

    // The referral server the shown WHOIS reply names (empty: none), and the
    // query that reply answered.
    CString m_strReferral;
    CString m_strReferralQuery;
    // The host public server tables name for the purpose of the server the
    // last session failed with, when the view shows the way on (empty: none).
    CString m_strSuccessor;

    // The bootstrap data the shown group's selections come from (the RDAP
    // group's list too), and the client of the RDAP look-ups with their deadline.
    RdapBootstrap m_rdapBootstrap;
    RdapClient m_rdapClient;

    // The state of a save.
    POINT m_ptPopup{};
    CString m_strSaveText;
    int m_nSaveFile = -1;
};
