/*
 * Classifies socket addresses as internal or not, turns them into text, and recognises host texts
 * that are numeric addresses. IPv4 checks, including those for IPv4 addresses mapped into IPv6, go
 * through one table of ranges in host byte order. No state is kept between calls.
 */
#include "platform/net/HttpsAddresses.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

bool IsInternalIpv4(std::uint32_t address)
{
    struct Range {
        std::uint32_t network;
        int prefix;
    };
    static constexpr Range kInternal[] = {
        {0x00000000, 8},   // 0.0.0.0/8: unspecified, "this network"
        {0x0A000000, 8},   // 10.0.0.0/8: private
        {0x7F000000, 8},   // 127.0.0.0/8: loopback
        {0xA9FE0000, 16},  // 169.254.0.0/16: link-local
        {0xAC100000, 12},  // 172.16.0.0/12: private
        {0xC0A80000, 16},  // 192.168.0.0/16: private
    };
    for (const Range& range : kInternal) {
        const std::uint32_t mask = ~std::uint32_t{0} << (32 - range.prefix);
        if ((address & mask) == range.network) {
            return true;
        }
    }
    return false;
}

bool IsInternalIpv6(const in6_addr& address)
{
    const unsigned char* bytes = address.s6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        std::uint32_t ipv4 = 0;
        // A mapped address holds its IPv4 address in the last 4 of its 16 bytes, in network order.
        std::memcpy(&ipv4, bytes + 12, sizeof ipv4);
        return IsInternalIpv4(ntohl(ipv4));
    }
    return IN6_IS_ADDR_UNSPECIFIED(&address) || IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_LINKLOCAL(&address) ||
           (bytes[0] & 0xFE) == 0xFC;  // fc00::/7: unique local
}

}  // namespace

bool IsInternalAddress(const sockaddr* address)
{
    switch (address->sa_family) {
    case AF_INET: {
        sockaddr_in ipv4{};
        std::memcpy(&ipv4, address, sizeof ipv4);
        return IsInternalIpv4(ntohl(ipv4.sin_addr.s_addr));
    }
    case AF_INET6: {
        sockaddr_in6 ipv6{};
        // This reads a whole sockaddr_in6, which is larger than a plain sockaddr, so the caller's
        // storage must really hold one.
        std::memcpy(&ipv6, address, sizeof ipv6);
        return IsInternalIpv6(ipv6.sin6_addr);
    }
    default: return false;
    }
}

std::string AddressText(const sockaddr* address)
{
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address->sa_family == AF_INET) {
        sockaddr_in ipv4{};
        std::memcpy(&ipv4, address, sizeof ipv4);
        return inet_ntop(AF_INET, &ipv4.sin_addr, text.data(), text.size()) ? text.data() : "";
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 ipv6{};
        std::memcpy(&ipv6, address, sizeof ipv6);
        return inet_ntop(AF_INET6, &ipv6.sin6_addr, text.data(), text.size()) ? text.data() : "";
    }
    return {};
}

bool IsAddressLiteral(const std::string& host)
{
    in_addr ipv4{};
    in6_addr ipv6{};
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &ipv6) == 1;
    }
    return inet_pton(AF_INET, host.c_str(), &ipv4) == 1 || inet_pton(AF_INET6, host.c_str(), &ipv6) == 1;
}
