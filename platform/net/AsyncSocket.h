#pragma once

#include "platform/core/CString.h"
#include "platform/net/NetApi.h"
#include "platform/net/SocketTypes.h"

// Socket events, as a wait names the one it is waiting for.
inline constexpr UINT FD_READ = 0x01;
inline constexpr UINT FD_WRITE = 0x02;
inline constexpr UINT FD_CONNECT = 0x10;

// A non-blocking IPv4 stream socket. Every failing call sets the thread's last
// socket error; the destructor closes the socket.
class PLATFORM_NET_API CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Makes the socket, bound to any local address and port. A socket this
    // object already held is closed first, so no descriptor is left behind.
    BOOL Create();
    virtual void Close();

    // Host is a dotted quad or a name to look up (a failed look-up gives 10022).
    // 0 with 10035 while the connect is still in progress.
    virtual BOOL Connect(const CString& hostAddress, UINT hostPort);
    // One send or receive; SOCKET_ERROR with 10035 when it would block.
    virtual int Send(const void* buffer, int bufferLength, int flags = 0);
    virtual int Receive(void* buffer, int bufferLength, int flags = 0);

    SOCKET m_hSocket;
};
