#pragma once

#include "platform/net/SocketTypes.h"

#include <bit>

// Conversions between host and network (big-endian) byte order of 16-bit values.
constexpr u_short htons(u_short host)
{
    if constexpr (std::endian::native == std::endian::big) {
        return host;
    }
    return static_cast<u_short>((host << 8) | (host >> 8));
}

constexpr u_short ntohs(u_short network) { return htons(network); }
