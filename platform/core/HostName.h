#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Whether a name is a dotted host name (RFC 1123): two labels or more of
// ASCII letters, digits and inner hyphens, each at most 63 bytes, the whole at
// most 253, the last label not all digits (so a dotted address is none). A
// final dot is the caller's to drop. The charset table's rows and the
// referral a reply names are both held to it.
inline bool IsHostName(std::string_view name)
{
    constexpr std::size_t kLongestName = 253;
    constexpr std::size_t kLongestLabel = 63;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetterOrDigit = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isLabel = [&](std::string_view label) {
        return !label.empty() && label.size() <= kLongestLabel && isLetterOrDigit(label.front()) &&
               isLetterOrDigit(label.back()) &&
               std::all_of(label.begin(), label.end(), [&](char c) { return isLetterOrDigit(c) || c == '-'; });
    };
    if (name.size() > kLongestName || name.find('.') == std::string_view::npos) {
        return false;
    }
    std::string_view last;
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('.', start);
        last = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!isLabel(last)) {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return !std::all_of(last.begin(), last.end(), isDigit);
}
