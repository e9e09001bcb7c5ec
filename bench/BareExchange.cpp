/*
 * Connects to the loopback port, sends one fixed request and reads the reply into the caller's
 * buffer, which must have room for kReplyLength bytes.
 */
#include "bench/BareExchange.h"

#include "bench/ReplyShapes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kRequest[] = "example.org\r\n";

}  // namespace

int BareExchange(std::uint16_t port, char* buffer)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return 0;
    int total = 0;
    // The size less its terminating null is 13 bytes; a short send skips the reading and gives 0.
    if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(handle, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRequest - 1)) {
        ssize_t received = 0;
        // One recv may bring only part of the reply; 0 (peer closed) or -1 (error) ends the loop
        // early.
        while (total < kReplyLength && (received = recv(handle, buffer + total, kReplyLength - total, 0)) > 0)
            total += static_cast<int>(received);
    }
    close(handle);
    return total;
}
