#pragma once

#include "platform/core/CString.h"
#include "platform/net/NetApi.h"
#include "platform/net/SocketTypes.h"

// Starting and releasing the socket library. Every successful start is counted
// and wants one WSACleanup; WSAStartup returns 0 or the reason it failed.
PLATFORM_NET_API int WSAStartup(WORD versionRequested, WSADATA* data);
PLATFORM_NET_API int WSACleanup();

// The application's start-up of the socket library (version 1.1): nonzero on success.
PLATFORM_NET_API BOOL AfxSocketInit(WSADATA* data = nullptr);

// Host look-up: IPv4 only; a dotted quad is taken as it is. Null on failure,
// with the thread's last socket error set (11001 to 11004, or a system error).
// While a name is looked up, the user-interface thread waits as a blocking
// socket call does: windows repaint, user input stays queued.
PLATFORM_NET_API HOSTENT* gethostbyname(const CString& name);

// Starts looking the name up, so that the thread's next gethostbyname of the
// same name finds the look-up under way or done and takes its answer; a next
// call for another name drops it. A dotted quad needs no look-up.
PLATFORM_NET_API void LookUpHostAhead(const CString& name);

// Service look-up in the system's services database. Null when there is no entry.
PLATFORM_NET_API SERVENT* getservbyname(const CString& name, const CString& protocol);

// The dotted-quad text of an address, valid until the thread's next call.
PLATFORM_NET_API char* inet_ntoa(IN_ADDR address);
