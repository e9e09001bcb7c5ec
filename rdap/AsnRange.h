#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// AS numbers as the asn registry writes them: decimal digits alone.
inline std::optional<std::uint64_t> AsNumberOf(std::string_view text)
{
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

struct AsnRange {
    std::uint64_t low;
    std::uint64_t high;
};

// An asn registry's entry, "64496-64511" or one number; nothing for any
// other text, a reversed range too.
inline std::optional<AsnRange> ParseAsnRange(std::string_view entry)
{
    const std::size_t dash = entry.find('-');
    const auto low = AsNumberOf(entry.substr(0, dash));
    const auto high = dash == std::string_view::npos ? low : AsNumberOf(entry.substr(dash + 1));
    if (!low || !high || *low > *high) {
        return std::nullopt;
    }
    return AsnRange{*low, *high};
}
