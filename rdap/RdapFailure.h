#pragma once

#include "platform/net/HttpsGet.h"

#include <string>

// The words for each way an RDAP request can fail, each a text for a box.
// Server text in them (a location, a header's value) shows as one line, as
// BoxLine gives it.

// A GET that ended without an answer; url is the one asked.
std::string TransferFailure(const HttpsResponse& response, const std::string& url);

// An answer with a status other than success (redirects aside). subject is
// what was looked up, "" for a link followed.
std::string StatusFailure(const HttpsResponse& response, const std::string& url, const std::string& subject);

std::string NotRdapJson(const std::string& url);
std::string TooManyRedirects(const std::string& url, int redirects);

// A redirect not followed: its location is no URL, or one of another scheme
// than https.
std::string RedirectRefused(const std::string& url, const HttpsResponse& response);

// True for the results that refuse a URL a server handed over.
bool IsHandOverRefusal(HttpsResult result);
// Such a refusal: of a link given by an answer (redirectedBy ""), or of the
// redirect the host redirectedBy sent.
std::string HandOverRefused(const HttpsResponse& response, const std::string& url, const std::string& redirectedBy);
