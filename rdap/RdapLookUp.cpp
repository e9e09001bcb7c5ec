#include "rdap/RdapLookUp.h"

#include "platform/net/HttpsGet.h"
#include "platform/net/WorkerWait.h"
#include "rdap/RdapRender.h"

namespace {

// The registrar's name in the progress and the heading: its link's host, or
// the link as it stands when it names none.
std::string LinkName(const std::string& url)
{
    const std::string host = UrlHost(url);
    return host.empty() ? url : host;
}

// An answer's text, made on a worker while the window waits as for the
// network, as the registry's is: rendering a 1 MiB answer on the window's
// thread held its events for 458 ms; with the parse, the render and the link
// on workers the longest gap is 132 ms, the view's fill (bench RdapSession).
std::string RenderedWhileWaiting(const RdapReply& reply)
{
    std::string text;
    RunWhileWaiting([&] { text = RenderRdapAnswer(reply.body); });
    return text;
}

// The registrar's part of the shown text: a heading line, then its answer or
// why there is none.
std::string RegistrarPart(const std::string& host, const RdapReply& reply)
{
    const std::string heading = "\r\nThe registrar's answer, from " + host + ":\r\n";
    return heading + (reply.answered ? RenderedWhileWaiting(reply) : reply.failure + "\r\n");
}

}  // namespace

RdapOutcome LookUpWithRegistrar(RdapClient& client, const std::string& baseUrl, const RdapQuery& query,
                                const std::string& service, RdapProgress& progress)
{
    progress.Asking(service);
    const RdapReply registry = client.LookUp(baseUrl, query);
    if (!registry.answered) {
        return {false, registry.failure, registry.received};
    }
    RdapOutcome outcome{true, {}, registry.received};
    std::string registrarUrl;
    RunWhileWaiting([&] {
        outcome.text = RenderRdapAnswer(registry.body);
        registrarUrl = RegistrarLink(registry.body);
    });
    if (!registrarUrl.empty()) {
        const std::string host = LinkName(registrarUrl);
        progress.Asking(host);
        const RdapReply registrar = client.Follow(registrarUrl);
        outcome.text += RegistrarPart(host, registrar);
        outcome.received += registrar.received;
    }
    return outcome;
}
