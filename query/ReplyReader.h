#pragma once

#include "platform/net/Socket.h"

// How reading a WHOIS reply ended.
struct ReplyRead {
    // Bytes received in all; 0 when the peer closed before the first byte,
    // SOCKET_ERROR when the first receive failed.
    int nReceived;
    // TRUE when an error ended the reading (also after some bytes arrived);
    // the error is left as the thread's last socket error.
    BOOL bEndedByError;
};

// Reads until the peer closes the connection or capacity bytes have arrived,
// under whatever deadline the socket has.
ReplyRead ReceiveReply(CSocket& socket, char* buffer, int capacity);
