/*
 * Grants a socket library version and keeps a process-wide count of successful starts, which
 * WSACleanup lowers and SocketLibraryStarts reports. No system library is loaded or released here.
 */
#include "platform/net/SocketLibrary.h"

#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/SeamState.h"

#include <atomic>

namespace {

// Version 1.1 is the lowest one offered, 2.2 the highest.
constexpr WORD lowestVersion = MAKEWORD(1, 1);
constexpr WORD highestVersion = MAKEWORD(2, 2);

std::atomic<int> startCount{0};

// The major version sits in the low byte, so raw words compare wrongly: 1.2 is 0x0201 and 2.0 is
// 0x0002. Swapped, they give 258 and 512.
constexpr int MajorMinor(WORD version) { return (version & 0xFF) * 256 + (version >> 8); }

}  // namespace

int WSAStartup(WORD versionRequested, WSADATA* data)
{
    if (netseams::state::SocketStartupFails()) {
        return WSASYSNOTREADY;
    }
    if (MajorMinor(versionRequested) < MajorMinor(lowestVersion)) {
        return WSAVERNOTSUPPORTED;
    }
    if (data) {
        data->wVersion = MajorMinor(versionRequested) < MajorMinor(highestVersion) ? versionRequested : highestVersion;
        data->wHighVersion = highestVersion;
    }
    ++startCount;
    return 0;
}

int WSACleanup()
{
    int count = startCount.load();
    // A failed exchange reloads count, so the test for zero is repeated and the count never drops
    // below it.
    while (count > 0 && !startCount.compare_exchange_weak(count, count - 1)) {
    }
    if (count <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    return 0;
}

BOOL AfxSocketInit(WSADATA* data)
{
    WSADATA ignored{};
    return WSAStartup(lowestVersion, data ? data : &ignored) == 0 ? TRUE : FALSE;
}

namespace netseams {

int SocketLibraryStarts() { return startCount.load(); }

}  // namespace netseams
