#pragma once

#include <cstdint>

// The floor of a query: one request and a reply of kReplyLength bytes over a
// bare blocking loopback socket, nothing else. Returns the bytes received.
int BareExchange(std::uint16_t port, char* buffer);
