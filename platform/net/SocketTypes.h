#pragma once

#include "platform/core/Types.h"

#include <cstdint>

// The socket library's value types and records, under the socket library's own
// names. They are our own declarations: callers never see the POSIX headers.
using WORD = std::uint16_t;
using u_short = std::uint16_t;
using SOCKET = int;

inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

constexpr WORD MAKEWORD(unsigned low, unsigned high)
{
    return static_cast<WORD>((low & 0xFFu) | ((high & 0xFFu) << 8));
}

// Filled in by WSAStartup: the version granted and the highest one offered.
struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
};

// An IPv4 address in network byte order.
struct IN_ADDR {
    std::uint32_t s_addr;
};

// A host record: the name and its IPv4 addresses (each h_length bytes, network order).
// It belongs to the socket library and stays valid until the thread's next look-up.
struct HOSTENT {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;
};

// A services record; s_port is in network byte order. It belongs to the socket
// library and stays valid until the thread's next service look-up.
struct SERVENT {
    char* s_name;
    char** s_aliases;
    short s_port;
    char* s_proto;
};
