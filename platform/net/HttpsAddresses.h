#pragma once

#include "platform/net/NetApi.h"

#include <string>

#include <sys/socket.h>

// Where an HTTPS GET may connect when a server handed over its URL.

// True for a loopback, link-local, private or unspecified address, IPv4 or
// IPv6 (an IPv4 address mapped into IPv6 as its IPv4 address).
PLATFORM_NET_API bool IsInternalAddress(const sockaddr* address);

// The address in its usual numeric form, "" for a family other than IPv4 and IPv6.
PLATFORM_NET_API std::string AddressText(const sockaddr* address);

// True when the host, as a URL gives it, is an IPv4 or IPv6 address
// ("192.0.2.1", "[2001:db8::1]").
PLATFORM_NET_API bool IsAddressLiteral(const std::string& host);
