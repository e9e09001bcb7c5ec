/*
 * Collects a reply in buffer, since one receive may return part of it.
 */
#include "query/ReplyReader.h"

ReplyRead ReceiveReply(CSocket& socket, char* buffer, int capacity)
{
    int total = 0;
    while (total < capacity) {
        const int received = socket.Receive(buffer + total, capacity - total);
        if (received == SOCKET_ERROR) {
            // An error after 300 bytes gives {300, TRUE}, keeping them.
            return ReplyRead{total > 0 ? total : SOCKET_ERROR, TRUE};
        }
        if (received == 0) {
            break;
        }
        total += received;
    }
    return ReplyRead{total, FALSE};
}
