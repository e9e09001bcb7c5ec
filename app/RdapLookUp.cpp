#include "app/QueryDlg.h"

#include "platform/net/FrameBreak.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OnceBeforeEvents.h"
#include "query/QueryAsSent.h"
#include "rdap/RdapLookUp.h"
#include "rdap/RdapQuery.h"

#include <optional>
#include <string>
#include <utility>

// The RDAP look-up's side in the window: its captions, the wait cursor, its
// boxes and the view. What is asked and what is shown comes from
// LookUpWithRegistrar, within one deadline, the time-out field's.

namespace {

constexpr char kNoRdapQuery[] = "RDAP looks up domain names, IP addresses and AS numbers.";

CString SearchingCaption(const CQueryDlg& dialog, const std::string& host)
{
    return dialog.m_strBaseCaption + " - Searching for " + CString(host) + " ..." + "    PLEASE WAIT";
}

// The caption names the host being asked, under the wait cursor, which ends
// with the look-up.
class WindowProgress : public RdapProgress {
public:
    explicit WindowProgress(CQueryDlg& dialog) : m_dialog(dialog) {}
    ~WindowProgress() override
    {
        if (m_waiting)
            m_dialog.EndWaitCursor();
    }
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void Asking(const std::string& host) override
    {
        m_dialog.SetWindowText(SearchingCaption(m_dialog, host));
        if (!m_waiting)
            m_dialog.BeginWaitCursor();
        m_waiting = true;
    }

private:
    CQueryDlg& m_dialog;
    bool m_waiting = false;
};

// A long answer's text goes into the view in pieces with the window's events
// handled between them (a 1 MiB answer's one fill held them for 135 ms; by
// pieces the longest gap is 26 ms: bench RdapSession). As after a stream, no
// reply is left behind.
void ShowAnswer(CQueryDlg& dialog, std::string text)
{
    dialog.m_strReply.Empty();
    FrameBreak pause;
    dialog.m_ctlResult.ShowText(ShownText(CString(std::move(text))), [&pause] { pause.Take(); });
}

}  // namespace

void CQueryDlg::RunRdapLookUp(OnceBeforeEvents& viewEmptying)
{
    const std::optional<RdapQuery> query = ClassifyRdapQuery(QueryAsSent(m_strQuery).Bytes());
    if (!query) {
        viewEmptying.Run();
        AfxMessageBox(kNoRdapQuery, MB_OK);
        return;
    }
    WindowProgress progress(*this);
    // The view is emptied while the first request is on its way, or before
    // anything else shows: emptying it of a long answer takes as long as the
    // request's first milliseconds.
    if (m_rdapClient.SetTimeOut(static_cast<UINT>(m_nTimeoutMs)) == 0) {
        viewEmptying.Run();
        AfxMessageBox("Could not setup timer - try again", MB_OK);
    }
    m_rdapClient.WhileAsking([&viewEmptying] { viewEmptying.Run(); });
    const std::string service = m_strServer.Bytes();
    RdapOutcome outcome =
        LookUpWithRegistrar(m_rdapClient, m_rdapBootstrap.BaseUrl(service, *query), *query, service, progress);
    m_rdapClient.WhileAsking({});
    viewEmptying.Run();
    if (!m_rdapClient.KillTimeOut())
        AfxMessageBox("Could not destruct timer", MB_OK);
    if (!outcome.answered) {
        AfxMessageBox(CString(outcome.text), MB_OK);
        return;
    }
    ShowAnswer(*this, std::move(outcome.text));
    m_strBytesReceived = CString(std::to_string(outcome.received));
}
