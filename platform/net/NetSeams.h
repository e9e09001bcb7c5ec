#pragma once

#include "platform/core/Types.h"
#include "platform/net/NetApi.h"
#include "platform/net/SocketTypes.h"

// Test seams of the socket library. Nothing is changed until a test asks, and
// ResetNetSeams brings every production path back.
namespace netseams {

// WSAStartup (and so AfxSocketInit) fails while this is set.
PLATFORM_NET_API void FailSocketStartup(bool fail);

// SetTimer returns 0 while this is set.
PLATFORM_NET_API void FailTimerCreation(bool fail);

// Timers run this many times faster than asked (1 = real time).
PLATFORM_NET_API void SetTimerClockScale(UINT scale);

// The clock by which waits tell whether a frame's time has passed since their
// thread last handled events. Once stopped it stands still until a test moves
// it on, so a wait whose frame is not yet due waits for its event alone,
// however long that takes.
PLATFORM_NET_API void StopWaitClock();
PLATFORM_NET_API void MoveWaitClock(int milliseconds);

// The period a running timer was asked for, in milliseconds; 0 if no such timer.
PLATFORM_NET_API UINT TimerPeriod(UINT timerId);

// Services database entries: a port (host byte order) for a service, or no entry.
PLATFORM_NET_API void SetServiceEntry(const char* name, const char* protocol, u_short port);
PLATFORM_NET_API void RemoveServiceEntry(const char* name, const char* protocol);

// Host resolver entries: a name that resolves to a dotted quad, or a name that is unknown.
PLATFORM_NET_API void SetHostEntry(const char* name, const char* dottedQuad);
PLATFORM_NET_API void SetHostUnknown(const char* name);

// While held, every host look-up (by name) waits on its resolver thread until
// the hold is released; after 10 s it goes on anyway, so a broken test cannot hang.
PLATFORM_NET_API void HoldHostLookups(bool hold);

// How many names gethostbyname has given its resolver thread since the seams
// were last reset; dotted quads and answers from memory are not counted.
PLATFORM_NET_API int HostLookupsAsked();

// Makes the look-up answer the calling thread remembers this many seconds
// older, as if that time had passed.
PLATFORM_NET_API void AgeRememberedAnswer(int seconds);

// HTTPS GETs trust only the CA certificates in this PEM file instead of the
// system's store. A file is read once per process, as the system's store is:
// give each set of certificates a file name of its own.
PLATFORM_NET_API void TrustOnlyCertificates(const char* caFile);

// HTTPS GETs to the name and port connect to the address (a numeric IPv4 or
// IPv6 address): a test's own server, which URLs handed over by a server may
// reach whatever its address. While any name is mapped or resolved, every
// other name is unknown to them.
PLATFORM_NET_API void MapHttpsHost(const char* name, u_short port, const char* address);

// HTTPS GETs find the name and port at the address as a resolver would give
// it: a URL handed over by a server is vetted by that address like any other.
PLATFORM_NET_API void ResolveHttpsHost(const char* name, u_short port, const char* address);

// Open/started socket library counts, for tests of the start and release accounting.
PLATFORM_NET_API int SocketLibraryStarts();

PLATFORM_NET_API void ResetNetSeams();

}  // namespace netseams
