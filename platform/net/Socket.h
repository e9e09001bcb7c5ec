#pragma once

#include "platform/net/AsyncSocket.h"

// A blocking socket: a call that would block waits in a local event loop that
// repaints windows but leaves user input queued until the call returns. Each
// wake-up of the wait (and its start) is offered to OnMessagePending.
class PLATFORM_NET_API CSocket : public CAsyncSocket {
public:
    CSocket();
    ~CSocket() override;

    // Nonzero once connected; 0 on failure, 10004 when the wait was cancelled.
    // A connection reset as soon as it was made fails the next call instead.
    BOOL Connect(const CString& hostAddress, UINT hostPort) override;
    // All bytes, or SOCKET_ERROR at the first error or a cancelled wait.
    int Send(const void* buffer, int bufferLength, int flags = 0) override;
    // One receive: 1 to bufferLength bytes, 0 when the peer closed, SOCKET_ERROR otherwise.
    int Receive(void* buffer, int bufferLength, int flags = 0) override;
    void Close() override;

    // Ends the wait in progress; the waiting call fails with 10004.
    void CancelBlockingCall();
    BOOL IsBlocking() const;

protected:
    // The hook of the wait. The base one leaves repainting to the wait loop
    // itself and returns FALSE.
    virtual BOOL OnMessagePending();

private:
    BOOL NestedCallRefused();
    BOOL ConnectAndWait(const CString& hostAddress, UINT hostPort);
    // Fails the call with the error the connection had when the connect ended.
    BOOL ConnectionErrorTaken();
    BOOL PumpMessages(UINT stopEvent);

    BOOL* m_pbBlocking;
    int m_nConnectError;
    int m_nConnectionError;
};
