/*
 * Runs one accept loop on its own thread and ends it through a pipe. The thread waits on the
 * listener and the pipe's read end together; Stop writes one byte and joins. Nothing here reads
 * that byte back, so it also ends the waits a handler makes through WaitReadable or Pause.
 */
#include "tests/support/ConnectionLoop.h"

#include "tests/support/Loopback.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

ConnectionLoop::ConnectionLoop(const char* what)
{
    m_listener = ListenOnLoopback(64);
    if (m_listener < 0 || pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        // The destructor does not run when the constructor throws, so the listener is closed here.
        if (m_listener >= 0) {
            close(m_listener);
        }
        throw std::runtime_error(what);
    }
    m_port = LocalPort(m_listener);
}

ConnectionLoop::~ConnectionLoop()
{
    // The thread uses these descriptors, so it must be joined before they close.
    Stop();
    close(m_listener);
    close(m_stopPipe[0]);
    close(m_stopPipe[1]);
}

void ConnectionLoop::Start(std::function<void(int connection)> handle)
{
    m_thread = std::thread([this, handle = std::move(handle)] {
        while (WaitForConnection(m_listener, m_stopPipe[0])) {
            const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                handle(connection);
            }
        }
    });
}

std::uint16_t ConnectionLoop::Port() const { return m_port; }

void ConnectionLoop::Stop()
{
    if (m_thread.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
}

bool ConnectionLoop::WaitReadable(int descriptor, int timeoutMs) const
{
    pollfd watched[2] = {{descriptor, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    const int ready = poll(watched, 2, std::min(timeoutMs, kLongestWaitMs));
    // A stop request wins over waiting data. Hang-ups and errors count as readable too.
    return ready > 0 && !(watched[1].revents & POLLIN) && watched[0].revents != 0;
}

void ConnectionLoop::Pause(int ms) const
{
    if (ms > 0) {
        pollfd stop{m_stopPipe[0], POLLIN, 0};
        poll(&stop, 1, std::min(ms, kLongestWaitMs));
    }
}

}  // namespace testsupport
