#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An IPv4 or IPv6 address with a prefix length: "192.0.2.0/24", "2001:db8::/32";
// a plain address has the family's full length. IPv4 addresses take the first
// four of the sixteen bytes.
struct IpPrefix {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{};
    int length = 0;

    int FullLength() const { return v6 ? 128 : 32; }
    // The same prefix with every bit past its length cleared.
    IpPrefix Masked() const;
    // Whether this prefix holds the other one: same family, no longer, and the
    // same leading bits.
    bool Contains(const IpPrefix& other) const;
    // The address as RDAP paths write it (dotted quad; RFC 5952 for IPv6),
    // with "/length" unless it is a plain address.
    std::string Text() const;
};

// An address or prefix in its textual form, or nothing: dotted quads without
// leading zeros, IPv6 in any form inet_pton takes (no zone), lengths in range.
std::optional<IpPrefix> ParseIpPrefix(std::string_view text);

// The fewest prefixes that together hold exactly the addresses from first to
// last (plain addresses of one family, first not past last), in order:
// 192.0.2.0 to 192.0.3.255 gives 192.0.2.0/23. Nothing otherwise.
std::vector<IpPrefix> PrefixesOfRange(const IpPrefix& first, const IpPrefix& last);
