#include "platform/net/ErrorMapping.h"

#include "platform/core/SocketError.h"

#include <array>
#include <cerrno>
#include <netdb.h>
#include <utility>

namespace {

// EPIPE means the connection can no longer carry our bytes because the peer
// ended it; the catalog's word for that is "connection reset by peer". This
// client never shuts its own sending side, so 10058 would never be true.
// EINPROGRESS is a non-blocking connect under way: the socket library's 10035.
constexpr auto errnoTable = std::to_array<std::pair<int, int>>({
    {EINTR, WSAEINTR},
    {EBADF, WSAEBADF},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEWOULDBLOCK},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
    {EHOSTDOWN, WSAEHOSTDOWN},
});

constexpr auto resolverTable = std::to_array<std::pair<int, int>>({
    {EAI_NONAME, WSAHOST_NOT_FOUND},
    {EAI_AGAIN, WSATRY_AGAIN},
    {EAI_FAIL, WSANO_RECOVERY},
    {EAI_NODATA, WSANO_DATA},
    {EAI_ADDRFAMILY, WSANO_DATA},
    {EAI_MEMORY, WSAENOBUFS},
    {EAI_FAMILY, WSAEAFNOSUPPORT},
});

template <std::size_t N>
int Lookup(const std::array<std::pair<int, int>, N>& table, int key, int fallback)
{
    for (const auto& [from, to] : table) {
        if (from == key) {
            return to;
        }
    }
    return fallback;
}

}  // namespace

// A system error without a socket library counterpart reads as an invalid argument.
int WsaErrorFromErrno(int systemError) { return Lookup(errnoTable, systemError, WSAEINVAL); }

// A resolver failure without a counterpart is a non-recoverable look-up error.
int WsaErrorFromResolver(int resolverError, int systemError)
{
    if (resolverError == EAI_SYSTEM) {
        return WsaErrorFromErrno(systemError);
    }
    return Lookup(resolverTable, resolverError, WSANO_RECOVERY);
}

int SetLastErrorFromErrno()
{
    const int error = WsaErrorFromErrno(errno);
    WSASetLastError(error);
    return error;
}
