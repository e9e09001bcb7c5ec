#include "rdap/RdapFailure.h"

#include "errors/Errors.h"
#include "platform/core/SocketError.h"
#include "rdap/RdapRender.h"

#include <algorithm>
#include <cctype>

namespace {

// The deadline's text is the one a WHOIS session shows when its time-out passes.
std::string TimeOutText()
{
    CErrors errors;
    errors.m_nError = WSAEINTR;
    errors.SetMessageString();
    return errors.m_strMessage.GetString();
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Retry-After as seconds or as an HTTP date, as the server gave it.
std::string RetryAfterWords(const std::string& retryAfter)
{
    if (retryAfter.empty()) {
        return "; try again later.";
    }
    if (AllDigits(retryAfter)) {
        return "; it asks to wait " + retryAfter + (retryAfter == "1" ? " second." : " seconds.");
    }
    return "; it asks to wait until " + retryAfter + ".";
}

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
    case HttpsResult::BodyTooLarge: return "The answer from " + host + " is larger than 1 MiB.";
    case HttpsResult::NotHttps: return "RDAP is looked up over https only, not at " + url + ".";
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
        return (subject.empty() ? "" : subject + " ") + "not found at " + host;
    }
    if (response.status == 429) {
        return host + " answers too many requests" + RetryAfterWords(response.retryAfter);
    }
    const std::string title = RdapErrorTitle(response.body);
    return host + " answered with status " + std::to_string(response.status) + (title.empty() ? "." : ": " + title);
}

std::string NotRdapJson(const std::string& url) { return "The answer from " + UrlHost(url) + " is not RDAP JSON."; }

std::string RedirectToHttpRefused(const std::string& url, const std::string& location)
{
    return "Redirect to http refused: " + UrlHost(url) + " sends the look-up to " + location + ".";
}

std::string TooManyRedirects(const std::string& url, int redirects)
{
    return "Too many redirects: " + UrlHost(url) + " still redirects after " + std::to_string(redirects) + ".";
}
