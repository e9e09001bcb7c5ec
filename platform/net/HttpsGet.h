#pragma once

#include "platform/net/HttpsMessages.h"
#include "platform/net/NetApi.h"

#include <functional>
#include <string>

// One HTTPS GET (redirects are not followed), waited for the way a blocking
// socket call waits: windows repaint, user input stays queued until the GET
// returns. The certificate is checked against the system's CA store and the
// URL's host name. cancelled is asked once before the first sleep and after
// every wake-up; when it says true the GET ends with Cancelled.
PLATFORM_NET_API HttpsResponse HttpsGet(const HttpsRequest& request, const std::function<bool()>& cancelled);

// The host of an absolute URL, "" when it has none.
PLATFORM_NET_API std::string UrlHost(const std::string& url);

// The scheme of an absolute URL in lower case, "" when it has none or is no URL.
PLATFORM_NET_API std::string UrlScheme(const std::string& url);

// The URL without its user name and password, so it can be shown; an
// unreadable URL as it stands.
PLATFORM_NET_API std::string UrlWithoutUserInfo(const std::string& url);

// True for an absolute URL whose scheme is https.
PLATFORM_NET_API bool IsHttpsUrl(const std::string& url);
