#pragma once

#include <cstdint>

namespace testsupport {

// A TCP socket listening on 127.0.0.1 at an ephemeral port; -1 on failure.
int ListenOnLoopback(int backlog);

// The local port a socket is bound to.
std::uint16_t LocalPort(int descriptor);

// Waits until a client connects to the listener; false once the stop
// descriptor is readable. The wait has no bound: a server sits idle between
// a test's look-ups for as long as the test takes, until it is stopped.
bool WaitForConnection(int listener, int stopDescriptor);

}  // namespace testsupport
