#pragma once

#include "platform/net/HttpsMessages.h"
#include "platform/net/NetApi.h"

#include <functional>
#include <string>
#include <vector>

// The HTTPS library (libplatformhttps.so, beside this one) holds the GET on
// the HTTP library. It is loaded at the first GET, not with the program:
// the HTTP library and its TLS and other dependencies cost a start-up 5.4 MiB
// of peak memory and 7 ms to the window's map (bench/startup/run, 30 runs).

inline constexpr char kHttpsLibrary[] = "libplatformhttps.so";
inline constexpr char kHttpsEntry[] = "PlatformHttpsGet";

// One GET as the HTTPS library is handed it: the request, what the test
// seams ask of it, and the question that cancels it.
struct HttpsTransfer {
    const HttpsRequest* request;
    const std::function<bool()>* cancelled;
    const std::string* trustedCertificates;  // the CA file to trust, "" for the system's store
    // "name:port:address:port" lines: where the seams send a name; while any
    // name is sent somewhere, other names are unknown.
    const std::vector<std::string>* connectTo;
    bool lookUpRefused;  // the URL's host is no name the seams send somewhere
    bool vetAddresses;   // refuse to connect to an internal address
};

using HttpsEntry = void (*)(const HttpsTransfer* transfer, HttpsResponse* response);

extern "C" PLATFORM_NET_API void PlatformHttpsGet(const HttpsTransfer* transfer, HttpsResponse* response);
