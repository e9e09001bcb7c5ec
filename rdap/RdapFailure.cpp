/*
 * Builds the sentences shown when an RDAP request fails, from the response and the URL that was
 * asked. The client picks the function by the stage that failed: transfer, hand-over, status,
 * redirect or content. Hosts are cut out of the URL for the wording, while whole URLs go through
 * ShownUrl, which drops user-info before it makes them one line. The functions keep no state, so
 * they can be called in any order.
 */
#include "rdap/RdapFailure.h"

#include "errors/Errors.h"
#include "platform/core/SocketError.h"
#include "rdap/RdapErrorTitle.h"

#include <algorithm>
#include <cctype>

namespace {

// The deadline's text is the one a WHOIS session shows when its time-out passes.
std::string TimeOutText()
{
    CErrors errors;
    // No socket call failed here; the code is set by hand so that CErrors builds the matching
    // text.
    errors.m_nError = WSAEINTR;
    errors.SetMessageString();
    return errors.m_strMessage.GetString();
}

bool AllDigits(const std::string& text)
{
    // The empty text needs its own test, since all_of is true for an empty range. Taking unsigned
    // char keeps bytes above 0x7F within what isdigit accepts.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Retry-After as seconds, or as the server gave it (an HTTP date, most often).
std::string RetryAfterWords(const std::string& retryAfter)
{
    const std::string shown = BoxLine(retryAfter);
    // A missing header and one that BoxLine leaves empty both end here. Otherwise "120" gives ";
    // it asks to wait 120 seconds." and a date gives "; it asks to wait until" with the date.
    if (shown.empty()) {
        return "; try again later.";
    }
    if (AllDigits(retryAfter)) {
        return "; it asks to wait " + shown + (shown == "1" ? " second." : " seconds.");
    }
    return "; it asks to wait until " + shown + ".";
}

// Why a handed-over URL is not asked, as a clause.
std::string HandOverReason(const HttpsResponse& response, const std::string& url)
{
    switch (response.result) {
    case HttpsResult::UserInfoInUrl: return "it carries a user name or password";
    case HttpsResult::AddressAsHost: return "its host is an IP address, not a name";
    // Of the results that IsHandOverRefusal accepts, only InternalAddress is left for the sentence
    // below, which is why that one reads internalAddress.
    default: break;
    }
    return "its host " + BoxLine(UrlHost(url)) + " is at an internal address (" + response.internalAddress + ")";
}

// A URL from a server as a box shows it: one line, no user name or password.
std::string ShownUrl(const std::string& url) { return BoxLine(UrlWithoutUserInfo(url)); }

}  // namespace

std::string TransferFailure(const HttpsResponse& response, const std::string& url)
{
    const std::string host = UrlHost(url);
    switch (response.result) {
    case HttpsResult::NameNotFound: return "The host name " + host + " is not known.";
    case HttpsResult::Refused: return host + " refused the connection.";
    case HttpsResult::CertificateNotTrusted: return "The certificate of " + host + " is not trusted.";
    case HttpsResult::CertificateForOtherHost:
        return "The certificate of " + host + " is made out for another host" +
               (response.certificateFor.empty() ? "." : ": " + response.certificateFor + ".");
    // The size is written out here, while the limit itself is kAnswerLimit in the client; a change
    // to one needs the other changed too.
    case HttpsResult::BodyTooLarge: return "The answer from " + host + " is larger than 1 MiB.";
    case HttpsResult::NotHttps: return "RDAP is looked up over https only, not at " + ShownUrl(url) + ".";
    case HttpsResult::NoStatusLine: return "The answer from " + host + " is no HTTP answer: it has no status line.";
    case HttpsResult::HeaderTooLarge:
        return "The answer from " + host + " has a header line too long to take (over 100 KB).";
    case HttpsResult::UserInfoInUrl:
    case HttpsResult::AddressAsHost:
    // The client sorts these three out before it calls TransferFailure. For a caller that does
    // not, they are worded as a refused link, since no redirecting host is known here.
    case HttpsResult::InternalAddress: return HandOverRefused(response, url, {});
    // The client's callback cancels a request when its deadline has passed, so a cancelled request
    // gets the time-out's words.
    case HttpsResult::Cancelled: return TimeOutText();
    case HttpsResult::Answered:
    case HttpsResult::Failed: break;
    }
    return "The look-up at " + host + " failed: " + response.failure + ".";
}

std::string StatusFailure(const HttpsResponse& response, const std::string& url, const std::string& subject)
{
    const std::string host = UrlHost(url);
    if (response.status == 404) {
        // With a subject this reads "example.com not found at" and the host; for a followed link
        // the sentence starts at "not found".
        return (subject.empty() ? "" : subject + " ") + "not found at " + host;
    }
    if (response.status == 429) {
        return host + " answers too many requests" + RetryAfterWords(response.retryAfter);
    }
    const std::string title = RdapErrorTitle(response.body);
    // The title comes from the server and keeps its own ending; the full stop is added only when
    // there is no title.
    return host + " answered with status " + std::to_string(response.status) + (title.empty() ? "." : ": " + title);
}

std::string NotRdapJson(const std::string& url) { return "The answer from " + UrlHost(url) + " is not RDAP JSON."; }

std::string TooManyRedirects(const std::string& url, int redirects)
{
    return "Too many redirects: " + UrlHost(url) + " still redirects after " + std::to_string(redirects) + ".";
}

std::string RedirectRefused(const std::string& url, const HttpsResponse& response)
{
    const std::string host = UrlHost(url);
    // Falls back to the location as the server sent it, so that the box can still show what was
    // refused.
    const std::string location = response.redirectUrl.empty() ? response.location : response.redirectUrl;
    const std::string shown = ShownUrl(location);
    const std::string scheme = UrlScheme(location);
    // Tested before the schemes, because a target without one would otherwise be reported as a URL
    // of the wrong kind. After this, "http" has its own words and a scheme such as "ftp" gets the
    // last sentence.
    if (response.redirectUrl.empty() || scheme.empty()) {
        return "Redirect refused: " + host + " sends the look-up to " + shown + ", which is no URL.";
    }
    if (scheme == "http") {
        return "Redirect to http refused: " + host + " sends the look-up to " + shown + ".";
    }
    return "Redirect refused: " + host + " sends the look-up to " + shown + ", which is no https URL.";
}

bool IsHandOverRefusal(HttpsResult result)
{
    // A result added here also needs its case in TransferFailure and its reason in HandOverReason,
    // whose default speaks of an internal address.
    return result == HttpsResult::UserInfoInUrl || result == HttpsResult::AddressAsHost ||
           result == HttpsResult::InternalAddress;
}

std::string HandOverRefused(const HttpsResponse& response, const std::string& url, const std::string& redirectedBy)
{
    const std::string reason = HandOverReason(response, url);
    // In both sentences url is the refused target itself, not the URL whose answer named it.
    if (redirectedBy.empty()) {
        return "The link to " + ShownUrl(url) + " is not followed: " + reason + ".";
    }
    return "Redirect refused: " + redirectedBy + " sends the look-up to " + ShownUrl(url) + ", but " + reason + ".";
}
