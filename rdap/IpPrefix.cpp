#include "rdap/IpPrefix.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

namespace {

std::optional<int> ParseDecimal(std::string_view text, int most)
{
    // No sign, no blank, no leading zero: "024" is no length or octet.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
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
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        const auto octet = ParseDecimal(text.substr(0, dot), 255);
        if (!octet) {
            return std::nullopt;
        }
        address.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*octet);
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
    if (!prefix || slash == std::string_view::npos) {
        return prefix;
    }
    const auto length = ParseDecimal(text.substr(slash + 1), prefix->FullLength());
    if (!length) {
        return std::nullopt;
    }
    prefix->length = *length;
    return prefix;
}
