/*
 * Wraps one non-blocking IPv4 TCP descriptor in calls that report failure through the thread's
 * last socket error. Create must succeed before Connect, Send or Receive, which otherwise fail
 * with WSAENOTSOCK. Connect first turns the host into an address, then starts the connection
 * without waiting for it to finish. System errors pass through SetLastErrorFromErrno, and a
 * successful call resets the error to 0.
 */
#include "platform/net/AsyncSocket.h"

#include "platform/core/SocketError.h"
#include "platform/net/ErrorMapping.h"
#include "platform/net/RecentAnswer.h"
#include "platform/net/SocketLibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Tries the cheapest source first: a dotted quad needs no look-up and a recalled answer no wait;
// only then does gethostbyname resolve the name, handling events while it waits.
BOOL AddressOf(const CString& host, in_addr* address)
{
    if (inet_pton(AF_INET, host.GetString(), address) == 1) {
        return TRUE;
    }
    IN_ADDR recalled{};
    if (recentanswer::Recall(host.Bytes(), &recalled)) {
        address->s_addr = recalled.s_addr;
        return TRUE;
    }
    const HOSTENT* entry = gethostbyname(host);
    if (!entry || !entry->h_addr_list[0]) {
        // Replaces the code the look-up left, so a failed name gives the same error whatever the
        // cause.
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    address->s_addr = reinterpret_cast<const IN_ADDR*>(entry->h_addr_list[0])->s_addr;
    return TRUE;
}

BOOL Usable(SOCKET handle, const void* buffer, int bufferLength)
{
    if (handle == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // A null buffer passes only with length 0.
    if (bufferLength < 0 || (bufferLength > 0 && !buffer)) {
        WSASetLastError(WSAEFAULT);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket()
{
    if (m_hSocket != INVALID_SOCKET) {
        ::close(m_hSocket);
    }
}

BOOL CAsyncSocket::Create()
{
    Close();
    const SOCKET handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    sockaddr_in anyAddress{};
    anyAddress.sin_family = AF_INET;
    anyAddress.sin_addr.s_addr = htonl(INADDR_ANY);
    anyAddress.sin_port = 0;
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&anyAddress), sizeof anyAddress) != 0) {
        const int error = SetLastErrorFromErrno();
        ::close(handle);
        // Set again after the close, so the caller sees why bind failed.
        WSASetLastError(error);
        return FALSE;
    }
    // Stored only once bound, so a failed Create leaves INVALID_SOCKET here.
    m_hSocket = handle;
    WSASetLastError(0);
    return TRUE;
}

void CAsyncSocket::Close()
{
    if (m_hSocket != INVALID_SOCKET) {
        ::close(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
}

BOOL CAsyncSocket::Connect(const CString& hostAddress, UINT hostPort)
{
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(hostPort));
    if (!AddressOf(hostAddress, &peer.sin_addr)) {
        return FALSE;
    }
    // An unfinished connect lands here as EINPROGRESS, which the error mapping turns into
    // WSAEWOULDBLOCK.
    if (::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    WSASetLastError(0);
    return TRUE;
}

int CAsyncSocket::Send(const void* buffer, int bufferLength, int flags)
{
    if (!Usable(m_hSocket, buffer, bufferLength)) {
        return SOCKET_ERROR;
    }
    // MSG_NOSIGNAL: a peer that has gone gives an error code, never SIGPIPE.
    const ssize_t sent = ::send(m_hSocket, buffer, static_cast<size_t>(bufferLength), flags | MSG_NOSIGNAL);
    if (sent < 0) {
        SetLastErrorFromErrno();
        return SOCKET_ERROR;
    }
    WSASetLastError(0);
    // May be less than bufferLength; the caller has to send the rest.
    return static_cast<int>(sent);
}

int CAsyncSocket::Receive(void* buffer, int bufferLength, int flags)
{
    if (!Usable(m_hSocket, buffer, bufferLength)) {
        return SOCKET_ERROR;
    }
    const ssize_t received = ::recv(m_hSocket, buffer, static_cast<size_t>(bufferLength), flags);
    if (received < 0) {
        SetLastErrorFromErrno();
        return SOCKET_ERROR;
    }
    WSASetLastError(0);
    // With a non-empty buffer, 0 means the peer has ended its sending side.
    return static_cast<int>(received);
}
