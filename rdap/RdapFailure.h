#pragma once

#include "platform/net/HttpsGet.h"

#include <string>

// The words for each way an RDAP request can fail, each a text for a box.

// A GET that ended without an answer; url is the one asked.
std::string TransferFailure(const HttpsResponse& response, const std::string& url);

// An answer with a status other than success (redirects aside). subject is
// what was looked up, "" for a link followed.
std::string StatusFailure(const HttpsResponse& response, const std::string& url, const std::string& subject);

std::string NotRdapJson(const std::string& url);
std::string RedirectToHttpRefused(const std::string& url, const std::string& location);
std::string TooManyRedirects(const std::string& url, int redirects);
