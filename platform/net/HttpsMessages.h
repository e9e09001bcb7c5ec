#pragma once

#include <cstddef>
#include <string>
#include <utility>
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
    NoStatusLine,             // the server's answer did not begin with an HTTP status line
    HeaderTooLarge,           // a header line of the answer is longer than the library takes
    UserInfoInUrl,            // a handed-over URL carries a user name or password
    AddressAsHost,            // a handed-over URL names an IP address as its host
    InternalAddress,          // a handed-over URL's host is at an internal address
    Cancelled,                // the wait was cancelled (a deadline passed)
    Failed,                   // anything else; the library's words are in failure
};

struct HttpsRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    std::size_t bodyLimit = 0;         // longest body taken
    // A URL a server handed over (a redirect, a link): it is not asked when
    // it carries user-info, when its host is an IP address, or when its host
    // is at a loopback, link-local, private or unspecified address.
    bool handedOver = false;
};

struct HttpsResponse {
    HttpsResult result = HttpsResult::Failed;
    long status = 0;              // the HTTP status when answered
    std::string body;             // as received, at most the request's limit
    std::string redirectUrl;      // a redirect's Location as an absolute URL, "" when none
    std::string location;         // the Location header as given, "" when none
    std::string retryAfter;       // the Retry-After header as given, "" when none
    std::string certificateFor;   // CertificateForOtherHost: the names the certificate is for
    std::string internalAddress;  // InternalAddress: the address the host is at
    std::string failure;          // Failed: what the library said
};

// A GET that ended without an answer; failure holds the words for Failed.
inline HttpsResponse HttpsFailure(HttpsResult result, std::string failure = {})
{
    HttpsResponse response;
    response.result = result;
    response.failure = std::move(failure);
    return response;
}
