#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

int ListenOnLoopback(int backlog)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in address is still 0, which asks for a free one. A failed socket call skips this
    // block and returns its own -1.
    if (listener >= 0 && (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                          listen(listener, backlog) != 0)) {
        close(listener);
        return -1;
    }
    return listener;
}

std::uint16_t LocalPort(int descriptor)
{
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.sin_port);
}

bool WaitForConnection(int listener, int stopDescriptor)
{
    for (;;) {
        pollfd watched[2] = {{listener, POLLIN, 0}, {stopDescriptor, POLLIN, 0}};
        const int ready = poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Stop wins when both are readable, so a client still waiting in the queue is not
        // reported.
        return ready > 0 && !(watched[1].revents & POLLIN) && (watched[0].revents & POLLIN);
    }
}

}  // namespace testsupport
