#include "app/QueryDlg.h"

#include "platform/net/HttpsGet.h"
#include "platform/ui/MessageBox.h"
#include "query/QueryAsSent.h"
#include "rdap/RdapQuery.h"
#include "rdap/RdapRender.h"

#include <optional>
#include <string>
#include <utility>

// The RDAP look-up: the query at the selected service and, for a domain whose
// answer links to its registrar's RDAP, the registrar's answer below it, all
// within one deadline, the time-out field's.

namespace {

constexpr char kNoRdapQuery[] = "RDAP looks up domain names, IP addresses and AS numbers.";

CString SearchingCaption(const CQueryDlg& dialog, const std::string& host)
{
    return dialog.m_strBaseCaption + " - Searching for " + CString(host) + " ..." + "    PLEASE WAIT";
}

// The registrar's name in captions and headings: its link's host, or the
// link as it stands when it names none.
std::string LinkName(const std::string& url)
{
    const std::string host = UrlHost(url);
    return host.empty() ? url : host;
}

// The registrar's part of the shown text: a heading line, then its answer or
// why there is none.
std::string RegistrarPart(const std::string& host, const RdapReply& reply)
{
    const std::string heading = "\r\nThe registrar's answer, from " + host + ":\r\n";
    return heading + (reply.answered ? RenderRdapAnswer(reply.body) : reply.failure + "\r\n");
}

// What a look-up has for the view: the text and the bytes of the answers,
// or the failure's words for a box.
struct RdapOutcome {
    bool answered;
    std::string text;
    std::size_t received;
};

// The registry's answer and, when it links to the registrar's, that answer
// below it. The registry's answer stands whatever the registrar does.
RdapOutcome LookUpWithRegistrar(CQueryDlg& dialog, const RdapQuery& query)
{
    const std::string baseUrl = dialog.m_rdapBootstrap.BaseUrl(dialog.m_strServer.Bytes(), query);
    const RdapReply registry = dialog.m_rdapClient.LookUp(baseUrl, query);
    if (!registry.answered)
        return {false, registry.failure, registry.received};
    RdapOutcome outcome{true, RenderRdapAnswer(registry.body), registry.received};
    const std::string registrarUrl = RegistrarLink(registry.body);
    if (!registrarUrl.empty()) {
        const std::string host = LinkName(registrarUrl);
        dialog.SetWindowText(SearchingCaption(dialog, host));
        const RdapReply registrar = dialog.m_rdapClient.Follow(registrarUrl);
        outcome.text += RegistrarPart(host, registrar);
        outcome.received += registrar.received;
    }
    return outcome;
}

}  // namespace

void CQueryDlg::RunRdapLookUp()
{
    const std::optional<RdapQuery> query = ClassifyRdapQuery(QueryAsSent(m_strQuery).Bytes());
    if (!query) {
        AfxMessageBox(kNoRdapQuery, MB_OK);
        return;
    }
    if (m_rdapClient.SetTimeOut(static_cast<UINT>(m_nTimeoutMs)) == 0)
        AfxMessageBox("Could not setup timer - try again", MB_OK);
    RdapOutcome outcome = LookUpWithRegistrar(*this, *query);
    if (!m_rdapClient.KillTimeOut())
        AfxMessageBox("Could not destruct timer", MB_OK);
    if (!outcome.answered) {
        AfxMessageBox(CString(outcome.text), MB_OK);
        return;
    }
    m_strReply = CString(std::move(outcome.text));
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&m_strReply), 0, StreamInCallback};
    m_ctlResult.StreamIn(SF_TEXT, stream);
    m_strBytesReceived = CString(std::to_string(outcome.received));
}
