/*
 * Sorts the text of a query into an AS number, an IP prefix or a domain name and builds its
 * normalised key and URL path. ClassifyRdapQuery trims the text and tries the three forms in turn;
 * the first that accepts it decides the kind.
 */
#include "rdap/RdapQuery.h"

#include "rdap/IpPrefix.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/HostName.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "AS64496", "as64496" or "64496": a number of 32 bits.
std::optional<std::string> AutnumKey(std::string_view text)
{
    // "AS" alone keeps its letters and so fails the digit test below.
    if (text.size() > 2 && (text[0] == 'A' || text[0] == 'a') && (text[1] == 'S' || text[1] == 's')) {
        text.remove_prefix(2);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too long for 64 bits is reported by from_chars, and 4294967296 parses but fails the
    // range test. Printing the number again drops leading zeros: "AS0064496" gives "64496".
    if (error != std::errc() || end != text.data() + text.size() || number > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return std::to_string(number);
}

// A host name (two labels or more, the last not all digits: no top-level
// domain is), in lower case without the final dot.
std::optional<std::string> DomainKey(std::string_view text)
{
    if (text.ends_with('.')) {
        text.remove_suffix(1);
    }
    if (!IsHostName(text)) {
        return std::nullopt;
    }
    return AsciiLowered(text);
}

RdapQuery Query(RdapQueryKind kind, std::string key, std::string_view segment)
{
    // Built before key is moved into the result, as a moved-from key could no longer be relied on.
    std::string path = std::string(segment) + key;
    return RdapQuery{kind, std::move(key), std::move(path)};
}

}  // namespace

std::optional<RdapQuery> ClassifyRdapQuery(const std::string& sent)
{
    const std::string_view text = Trimmed(sent);
    if (auto number = AutnumKey(text)) {
        return Query(RdapQueryKind::Autnum, std::move(*number), "autnum/");
    }
    if (auto prefix = ParseIpPrefix(text)) {
        return Query(RdapQueryKind::Ip, prefix->Masked().Text(), "ip/");
    }
    if (auto name = DomainKey(text)) {
        return Query(RdapQueryKind::Domain, std::move(*name), "domain/");
    }
    return std::nullopt;
}
