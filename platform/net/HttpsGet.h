#pragma once

#include "platform/net/NetApi.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How an HTTPS GET ended.
enum class HttpsResult {
    Answered,                 // the server answered with a status (any status)
    NameNotFound,             // the host name is unknown
    Refused,                  // the host refused the connection
    CertificateNotTrusted,    // the certificate chain is not trusted by the CA store
    CertificateForOtherHost,  // a trusted certificate, made out for other host names
    BodyTooLarge,             // the body is longer than the request allows
    NotHttps,                 // the URL is not an https URL
    Cancelled,                // the wait was cancelled (a deadline passed)
    Failed,                   // anything else; the library's words are in failure
};

struct HttpsRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    std::size_t bodyLimit = 0;         // longest body taken
};

struct HttpsResponse {
    HttpsResult result = HttpsResult::Failed;
    long status = 0;             // the HTTP status when answered
    std::string body;            // as received, at most the request's limit
    std::string redirectUrl;     // a redirect's Location as an absolute URL, "" when none
    std::string retryAfter;      // the Retry-After header as given, "" when none
    std::string certificateFor;  // CertificateForOtherHost: the names the certificate is for
    std::string failure;         // Failed: what the library said
};

// One HTTPS GET (redirects are not followed), waited for the way a blocking
// socket call waits: windows repaint, user input stays queued until the GET
// returns. The certificate is checked against the system's CA store and the
// URL's host name. cancelled is asked once before the first sleep and after
// every wake-up; when it says true the GET ends with Cancelled.
PLATFORM_NET_API HttpsResponse HttpsGet(const HttpsRequest& request, const std::function<bool()>& cancelled);

// The host of an absolute URL, "" when it has none.
PLATFORM_NET_API std::string UrlHost(const std::string& url);

// True for an absolute URL whose scheme is https.
PLATFORM_NET_API bool IsHttpsUrl(const std::string& url);
