#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace testsupport {

// What a local test server is built on: a listener on 127.0.0.1 at an
// ephemeral port and a thread that hands each connection to the server's
// handler, one at a time, from Start until Stop or destruction. The handler
// owns the connection it is given and closes it. Between connections the
// thread waits for the next one, however long; the waits a handler makes
// here are bounded, so a client that goes wrong cannot hang the server.
class ConnectionLoop {
public:
    // No wait on a connection lasts longer than this, whatever the client does.
    static constexpr int kLongestWaitMs = 20000;

    // Listens at once; throws what when it cannot.
    explicit ConnectionLoop(const char* what);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    void Start(std::function<void(int connection)> handle);
    std::uint16_t Port() const;
    void Stop();

    // Waits until the descriptor is readable; false when the server is told
    // to stop or the wait took too long.
    bool WaitReadable(int descriptor, int timeoutMs) const;
    // A pause that Stop cuts short.
    void Pause(int ms) const;

private:
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::thread m_thread;
};

}  // namespace testsupport
