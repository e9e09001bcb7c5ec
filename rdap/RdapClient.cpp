/*
 * Sends RDAP requests and turns each into a reply that holds either a parsed answer or a failure
 * text. LookUp and Follow both end in Get, which loops over redirects and returns at the first
 * refusal, transfer error, bad status or unfit body. Get hands HttpsGet a callback that first runs
 * the work left by WhileAsking, then looks for the deadline timer's message. SetTimeOut has to
 * come before the requests it is to bound, since the callback compares against the m_nTimerID it
 * stores.
 */
#include "rdap/RdapClient.h"

#include "platform/net/HttpsGet.h"
#include "platform/net/ThreadTimer.h"
#include "rdap/AnswerWork.h"
#include "rdap/RdapFailure.h"
#include "rdap/RdapJson.h"

#include <cctype>
#include <utility>
#include <vector>

namespace {

// Given to HttpsGet for each request, so the bodies of a redirect chain can add up to more than
// this in RdapReply::received.
constexpr std::size_t kAnswerLimit = 1024 * 1024;
constexpr int kMostRedirects = 5;

bool IsRedirect(const HttpsResponse& response)
{
    switch (response.status) {
    case 301:
    case 302:
    case 303:
    case 307:
    // Without a target there is nothing to follow, so such an answer goes on to the status check
    // in Get and ends as a status failure.
    case 308: return !response.redirectUrl.empty() || !response.location.empty();
    default: return false;
    }
}

bool IsSuccess(long status) { return status >= 200 && status < 300; }

// The query's path as a URL path: characters that could end the path or
// make it mean something else are percent-encoded.
std::string UrlPath(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == ':' || c == '/') {
            encoded += static_cast<char>(c);
        } else {
            // The high four bits pick the first digit and the low four the second, so a '?' (0x3F)
            // becomes %3F.
            encoded += {'%', kHex[c >> 4], kHex[c & 0x0f]};
        }
    }
    return encoded;
}

RdapReply Failure(std::string text, std::size_t received)
{
    RdapReply reply;
    reply.failure = std::move(text);
    reply.received = received;
    return reply;
}

}  // namespace

UINT RdapClient::SetTimeOut(UINT uTimeOut)
{
    m_nTimerID = SetTimer(uTimeOut);
    return m_nTimerID;
}

BOOL RdapClient::KillTimeOut() { return KillTimer(m_nTimerID); }

RdapReply RdapClient::LookUp(const std::string& baseUrl, const RdapQuery& query)
{
    return Get(baseUrl + UrlPath(query.path), query.key, false);
}

RdapReply RdapClient::Follow(const std::string& url) { return Get(url, {}, true); }

// One request with the redirects it takes, each checked before it is followed.
RdapReply RdapClient::Get(const std::string& url, const std::string& subject, bool handedOver)
{
    const std::vector<std::string> headers{"Accept: application/rdap+json"};
    std::string asked = url;
    std::string redirectedBy;
    std::size_t received = 0;
    for (int redirects = 0;; ++redirects) {
        // The last field turns true from the first redirect on, so the later URLs of a LookUp
        // count as handed over even though its base URL does not.
        HttpsResponse response = HttpsGet(HttpsRequest{asked, headers, kAnswerLimit, handedOver || redirects > 0},
                                          [this] { return WorkThenDeadlinePassed(); });
        received += response.body.size();
        if (IsHandOverRefusal(response.result)) {
            return Failure(HandOverRefused(response, asked, redirectedBy), received);
        }
        if (response.result != HttpsResult::Answered) {
            return Failure(TransferFailure(response, asked), received);
        }
        if (!IsRedirect(response)) {
            if (!IsSuccess(response.status)) {
                return Failure(StatusFailure(response, asked, subject), received);
            }
            // Parsed on a worker while the window waits, as for the network,
            // unless the answer is short.
            RdapReply reply;
            WorkOnAnswer(response.body.size(), [&] { reply.answer = ParseJson(response.body); });
            if (!IsRdapJson(reply.answer)) {
                return Failure(NotRdapJson(asked), received);
            }
            reply.answered = true;
            reply.body = std::move(response.body);
            reply.received = received;
            return reply;
        }
        if (!IsHttpsUrl(response.redirectUrl)) {
            return Failure(RedirectRefused(asked, response), received);
        }
        // Tested after the answer is in, so at most six requests go out: the first and five
        // redirects. A sixth redirect ends here.
        if (redirects == kMostRedirects) {
            return Failure(TooManyRedirects(asked, kMostRedirects), received);
        }
        // Taken before asked is overwritten, so that a refusal of the next URL can name the host
        // that sent it.
        redirectedBy = UrlHost(asked);
        asked = response.redirectUrl;
    }
}

void RdapClient::WhileAsking(std::function<void()> work) { m_whileAsking = std::move(work); }

bool RdapClient::WorkThenDeadlinePassed()
{
    if (m_whileAsking) {
        // Moved out and cleared before the call, so the work runs once however often the callback
        // comes, and work that itself calls WhileAsking leaves its new work in place.
        const std::function<void()> work = std::move(m_whileAsking);
        m_whileAsking = nullptr;
        work();
    }
    return DeadlinePassed();
}

// Only this client's deadline timer cancels the waiting request; its message
// is taken, as the timeout socket takes its own.
bool RdapClient::DeadlinePassed()
{
    MSG message{};
    // Looked at without removal first, so that the message of another timer stays queued for its
    // own reader.
    if (PeekTimerMessage(&message, PM_NOREMOVE) && message.wParam == m_nTimerID) {
        PeekTimerMessage(&message, PM_REMOVE);
        return true;
    }
    return false;
}
