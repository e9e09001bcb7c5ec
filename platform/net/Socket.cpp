/*
 * Turns the non-blocking calls of CAsyncSocket into blocking ones: each is tried first, and when
 * it would block, PumpMessages waits for the matching socket event. While a wait runs,
 * m_pbBlocking points at its flag; that pointer makes nested calls fail and lets
 * CancelBlockingCall end the wait. A connect's wait also leaves two error codes behind, one for
 * Connect itself and one that the next Send or Receive reports.
 */
#include "platform/net/Socket.h"

#include "platform/core/SocketError.h"
#include "platform/net/RecentAnswer.h"
#include "platform/net/SocketWait.h"

CSocket::CSocket() : m_pbBlocking(nullptr), m_nConnectError(-1), m_nConnectionError(0) {}

CSocket::~CSocket() = default;

BOOL CSocket::Connect(const CString& hostAddress, UINT hostPort)
{
    if (NestedCallRefused()) {
        return FALSE;
    }
    m_nConnectError = -1;
    m_nConnectionError = 0;
    const BOOL connected = ConnectAndWait(hostAddress, hostPort);
    // A server that could not be reached may have moved: its name is looked
    // up anew next time.
    if (!connected) {
        recentanswer::Forget();
    }
    return connected;
}

BOOL CSocket::ConnectAndWait(const CString& hostAddress, UINT hostPort)
{
    if (CAsyncSocket::Connect(hostAddress, hostPort)) {
        return TRUE;
    }
    // Would-block means the connect is under way; another error is final and stays the thread's
    // last error.
    if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_CONNECT)) {
        return FALSE;
    }
    // PumpMessages has replaced the -1 set by Connect with the outcome, where 0 means connected.
    WSASetLastError(m_nConnectError);
    return m_nConnectError == 0 ? TRUE : FALSE;
}

int CSocket::Send(const void* buffer, int bufferLength, int flags)
{
    if (NestedCallRefused()) {
        return 0;
    }
    if (ConnectionErrorTaken()) {
        return SOCKET_ERROR;
    }
    const char* next = static_cast<const char*>(buffer);
    int left = bufferLength;
    while (left > 0) {
        const int sent = CAsyncSocket::Send(next, left, flags);
        if (sent == SOCKET_ERROR) {
            if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_WRITE)) {
                return SOCKET_ERROR;
            }
            // The socket has room again, so the same bytes are tried once more; next and left have
            // not moved.
            continue;
        }
        // If 4 of 10 bytes were taken, the next round starts at byte 4 with 6 left.
        next += sent;
        left -= sent;
    }
    return bufferLength;
}

int CSocket::Receive(void* buffer, int bufferLength, int flags)
{
    if (NestedCallRefused()) {
        return 0;
    }
    if (ConnectionErrorTaken()) {
        return SOCKET_ERROR;
    }
    for (;;) {
        const int received = CAsyncSocket::Receive(buffer, bufferLength, flags);
        if (received != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK) {
            return received;
        }
        if (!PumpMessages(FD_READ)) {
            return SOCKET_ERROR;
        }
    }
}

void CSocket::Close()
{
    // An error kept from the old connection must not fail a call made after the close.
    m_nConnectionError = 0;
    CAsyncSocket::Close();
}

void CSocket::CancelBlockingCall()
{
    if (m_pbBlocking) {
        *m_pbBlocking = FALSE;
        // The flag is a local of PumpMessages, which returns early when cancelled, so the pointer
        // to it is cleared here.
        m_pbBlocking = nullptr;
    }
}

BOOL CSocket::IsBlocking() const { return m_pbBlocking ? TRUE : FALSE; }

BOOL CSocket::OnMessagePending() { return FALSE; }

BOOL CSocket::NestedCallRefused()
{
    // The hook or an event handler can call back into this socket while it waits; a second wait
    // would overwrite the pointer to the first one's flag.
    if (!m_pbBlocking) {
        return FALSE;
    }
    WSASetLastError(WSAEINPROGRESS);
    return TRUE;
}

// Reading the connect's outcome took the connection's error from the system,
// which would otherwise have given it to this call.
BOOL CSocket::ConnectionErrorTaken()
{
    if (m_nConnectionError == 0) {
        return FALSE;
    }
    WSASetLastError(m_nConnectionError);
    m_nConnectionError = 0;
    return TRUE;
}

// The hook runs once before the first sleep, so a deadline that passed while
// no call waited cancels this wait at once, and again after every wake-up.
BOOL CSocket::PumpMessages(UINT stopEvent)
{
    BOOL stillBlocking = TRUE;
    m_pbBlocking = &stillBlocking;
    SocketWait wait(m_hSocket, stopEvent);
    OnMessagePending();
    while (stillBlocking && !wait.EventArrived()) {
        wait.Sleep();
        // Sleep may have run handlers that cancelled the wait, so both conditions are looked at
        // again before the hook is called.
        if (stillBlocking && !wait.EventArrived()) {
            OnMessagePending();
        }
    }
    // A cancel wins even if the event arrived in the same pass.
    if (!stillBlocking) {
        WSASetLastError(WSAEINTR);
        return FALSE;
    }
    m_pbBlocking = nullptr;
    if (stopEvent == FD_CONNECT) {
        const SocketWait::ConnectOutcome outcome = wait.ConnectResult();
        m_nConnectError = outcome.connectError;
        m_nConnectionError = outcome.connectionError;
    }
    return TRUE;
}
