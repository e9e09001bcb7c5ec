#pragma once

#include <cstdint>

namespace testsupport {

// A TCP socket listening on 127.0.0.1 at an ephemeral port; -1 on failure.
int ListenOnLoopback(int backlog);

// The local port a socket is bound to.
std::uint16_t LocalPort(int descriptor);

}  // namespace testsupport
