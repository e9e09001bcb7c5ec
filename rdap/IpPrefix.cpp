/*
 * Reads addresses and prefixes, compares them, writes them back, and splits an address range into
 * prefixes. The text side keeps bytes in network order, so one set of byte and bit loops serves
 * both families, with FullLength telling them apart. The range side turns the two ends into
 * 128-bit numbers, takes blocks off the front of the range one by one, and turns each block's
 * start back into bytes.
 */
#include "rdap/IpPrefix.h"

#include <arpa/inet.h>

#include <algorithm>
#include <bit>
#include <charconv>

namespace {

std::optional<int> ParseDecimal(std::string_view text, int most)
{
    // No sign, no blank, no leading zero: "024" is no length or octet.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    // At most three characters get here, so the value cannot overflow an int.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > most) {
        return std::nullopt;
    }
    return value;
}

std::optional<IpPrefix> ParseIpv4(std::string_view text)
{
    IpPrefix address;
    for (int i = 0; i < 4; ++i) {
        // The last octet takes all that is left: in "1.2.3.4.5" that is "4.5", which fails because
        // the number stops at the dot.
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        const auto octet = ParseDecimal(text.substr(0, dot), 255);
        if (!octet) {
            return std::nullopt;
        }
        address.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*octet);
        // For the last octet dot is the text's size, and removing one more than that would be
        // undefined, hence the min.
        text.remove_prefix(std::min(text.size(), dot + 1));
    }
    address.length = 32;
    return address;
}

std::optional<IpPrefix> ParseIpv6(std::string_view text)
{
    // inet_pton reads a C string and rejects zones ("%eth0") on its own.
    if (text.size() > INET6_ADDRSTRLEN || text.find(':') == std::string_view::npos) {
        return std::nullopt;
    }
    // inet_pton needs a terminating zero, which a view into a longer text such as "2001:db8::/32"
    // does not have.
    const std::string terminated(text);
    IpPrefix address;
    address.v6 = true;
    address.length = 128;
    if (inet_pton(AF_INET6, terminated.c_str(), address.bytes.data()) != 1) {
        return std::nullopt;
    }
    return address;
}

}  // namespace

IpPrefix IpPrefix::Masked() const
{
    IpPrefix masked = *this;
    // Bits count from the top of byte 0. With length 20 the first one cleared is bit 20, mask 0x08
    // of byte 2, then the rest of that byte and all of byte 3.
    for (int bit = length; bit < FullLength(); ++bit) {
        masked.bytes[static_cast<std::size_t>(bit / 8)] &= static_cast<std::uint8_t>(~(0x80u >> (bit % 8)));
    }
    return masked;
}

bool IpPrefix::Contains(const IpPrefix& other) const
{
    if (v6 != other.v6 || length > other.length) {
        return false;
    }
    IpPrefix narrowed = other;
    narrowed.length = length;
    return narrowed.Masked().bytes == Masked().bytes;
}

std::string IpPrefix::Text() const
{
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(v6 ? AF_INET6 : AF_INET, bytes.data(), text, sizeof text);
    std::string written(text);
    if (length != FullLength()) {
        written += '/' + std::to_string(length);
    }
    return written;
}

std::optional<IpPrefix> ParseIpPrefix(std::string_view text)
{
    const std::size_t slash = text.find('/');
    const std::string_view address = text.substr(0, slash);
    std::optional<IpPrefix> prefix =
        address.find(':') != std::string_view::npos ? ParseIpv6(address) : ParseIpv4(address);
    // A plain address keeps the full length its family's parser set.
    if (!prefix || slash == std::string_view::npos) {
        return prefix;
    }
    // The upper bound follows the family: "/33" fails after an IPv4 address and passes after an
    // IPv6 one.
    const auto length = ParseDecimal(text.substr(slash + 1), prefix->FullLength());
    if (!length) {
        return std::nullopt;
    }
    prefix->length = *length;
    return prefix;
}

namespace {

// An address as a number of 128 bits (IPv4 in the low 32), so a range's
// prefixes take a few operations each.
struct Number {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool operator==(const Number&) const = default;
    bool operator<=(const Number& other) const { return high < other.high || (high == other.high && low <= other.low); }
};

Number NumberOf(const IpPrefix& address)
{
    Number number;
    const int size = address.FullLength() / 8;
    for (int i = 0; i < size; ++i) {
        const std::uint64_t byte = address.bytes[static_cast<std::size_t>(i)];
        // The byte's distance from the last one gives its place: byte 0 of an IPv4 address is 3
        // from the end and shifts by 24 in low, byte 0 of an IPv6 one is 15 from the end and
        // shifts by 56 in high.
        const int fromEnd = size - 1 - i;
        (fromEnd >= 8 ? number.high : number.low) |= byte << (8 * (fromEnd % 8));
    }
    return number;
}

IpPrefix AddressOf(Number number, bool v6)
{
    IpPrefix address;
    address.v6 = v6;
    address.length = address.FullLength();
    const int size = address.FullLength() / 8;
    for (int i = 0; i < size; ++i) {
        const int fromEnd = size - 1 - i;
        address.bytes[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>((fromEnd >= 8 ? number.high : number.low) >> (8 * (fromEnd % 8)));
    }
    return address;
}

// Borrows from high when low would go below zero.
Number Minus(Number a, Number b) { return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low}; }

// Carries into high when low wraps; the highest 128-bit number becomes zero, which PrefixesOfRange
// relies on.
Number PlusOne(Number a) { return {a.high + (a.low == UINT64_MAX ? 1 : 0), a.low + 1}; }

// 2^bits - 1, for bits up to 128.
Number LowBits(int bits)
{
    // Shifting a 64-bit value by 64 is undefined, so a full word is a case of its own.
    const auto ones = [](int n) { return n >= 64 ? UINT64_MAX : (std::uint64_t{1} << n) - 1; };
    return {bits > 64 ? ones(bits - 64) : 0, ones(bits)};
}

Number Or(Number a, Number b) { return {a.high | b.high, a.low | b.low}; }

int TrailingZeros(Number a)
{
    return a.low != 0 ? std::countr_zero(a.low) : a.high != 0 ? 64 + std::countr_zero(a.high) : 128;
}

// The number of bits below the highest set one, plus one: 0 for zero.
int Width(Number a) { return a.high != 0 ? 64 + std::bit_width(a.high) : std::bit_width(a.low); }

}  // namespace

std::vector<IpPrefix> PrefixesOfRange(const IpPrefix& first, const IpPrefix& last)
{
    std::vector<IpPrefix> prefixes;
    if (first.v6 != last.v6 || first.length != first.FullLength() || last.length != last.FullLength() ||
        first.bytes > last.bytes) {
        return prefixes;
    }
    const int full = first.FullLength();
    const Number end = NumberOf(last);
    for (Number start = NumberOf(first);;) {
        // The widest block that begins at the start (its host bits are the
        // start's trailing zeros) and does not pass the end.
        const Number count = PlusOne(Minus(end, start));  // zero for the whole space
        // The largest power of two within the count: 3 addresses have width 2, so 1 host bit, a
        // block of two. The whole IPv6 space holds 2^128 addresses, which wraps to zero and is
        // taken as 128 bits.
        const int fits = count == Number{} ? 128 : Width(count) - 1;
        const int hostBits = std::min({TrailingZeros(start), fits, full});
        IpPrefix prefix = AddressOf(start, first.v6);
        prefix.length = full - hostBits;
        prefixes.push_back(prefix);
        // The start's low hostBits bits are zero, so the OR gives the block's last address.
        const Number blockEnd = Or(start, LowBits(hostBits));
        // Tested before stepping on: past the highest address the next start would wrap to zero or
        // leave the IPv4 range, and the loop would not end.
        if (blockEnd == end) {
            return prefixes;
        }
        start = PlusOne(blockEnd);
    }
}
