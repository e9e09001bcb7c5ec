#include "rdap/RdapLookUp.h"

#include "platform/net/HttpsGet.h"
#include "rdap/AnswerWork.h"
#include "rdap/RdapRender.h"

#include <utility>

namespace {

// The registrar's name in the progress and the heading: its link's host, or
// the link as it stands when it names none.
std::string LinkName(const std::string& url)
{
    const std::string host = UrlHost(url);
    return host.empty() ? url : host;
}

// The registrar's part of the shown text: a heading line, then its answer,
// rendered on a worker while the window waits as for the network unless it
// is short (rendering
// a 1 MiB answer on the window's thread held its events for 458 ms; with the
// parse, the render and the link on workers the longest gap is 132 ms, the
// view's fill: bench RdapSession), or why there is none.
std::string RegistrarPart(const std::string& host, const RdapReply& registrar, const RdapReply& registry)
{
    std::string text = "\r\nThe registrar's answer, from " + host + ":\r\n";
    if (!registrar.answered) {
        return text + registrar.failure + "\r\n";
    }
    WorkOnAnswer(registrar.body.size(), [&] { text += RenderRegistrarAnswer(registrar.answer, registry.answer); });
    return text;
}

void Release(RdapReply& reply) { ReleaseAnswer(std::move(reply.body), std::move(reply.answer)); }

}  // namespace

RdapOutcome LookUpWithRegistrar(RdapClient& client, const std::string& baseUrl, const RdapQuery& query,
                                const std::string& service, RdapProgress& progress)
{
    progress.Asking(service);
    RdapReply registry = client.LookUp(baseUrl, query);
    if (!registry.answered) {
        return {false, registry.failure, registry.received};
    }
    RdapOutcome outcome{true, {}, registry.received};
    std::string registrarUrl;
    WorkOnAnswer(registry.body.size(), [&] {
        outcome.text = RenderRdapAnswer(registry.answer);
        registrarUrl = RegistrarLink(registry.answer);
    });
    if (!registrarUrl.empty()) {
        const std::string host = LinkName(registrarUrl);
        progress.Asking(host);
        RdapReply registrar = client.Follow(registrarUrl);
        outcome.text += RegistrarPart(host, registrar, registry);
        outcome.received += registrar.received;
        Release(registrar);
    }
    Release(registry);
    return outcome;
}
