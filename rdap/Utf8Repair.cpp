#include "rdap/Utf8Repair.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendLatin1(std::string& out, unsigned char byte)
{
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

void AppendEscape(std::string& out, unsigned char control)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[control >> 4];
    out += kHex[control & 0x0F];
}

}  // namespace

int Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The lead bytes of longer sequences, with their payload bits and the
    // least code point each length may carry.
    const struct {
        unsigned char first, last;
        int length;
        std::uint32_t bits, least;
    } kLeads[] = {{0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
    const auto* found = std::find_if(std::begin(kLeads), std::end(kLeads),
                                     [lead](const auto& kind) { return lead >= kind.first && lead <= kind.last; });
    if (found == std::end(kLeads)) {
        return 0;
    }
    const int length = found->length;
    const std::uint32_t least = found->least;
    std::uint32_t code = lead & found->bits;
    if (text.size() < static_cast<std::size_t>(length)) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(static_cast<std::size_t>(i)))) {
            return 0;
        }
        code = (code << 6) | (byte(static_cast<std::size_t>(i)) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < least || surrogate || code > 0x10FFFF ? 0 : length;
}

std::string RepairedForJson(std::string_view text)
{
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        const int length = Utf8SequenceLength(text);
        if (length == 0) {
            AppendLatin1(out, c);
            text.remove_prefix(1);
            escaped = false;
            continue;
        }
        if (inString && c < 0x20) {
            AppendEscape(out, c);
        } else {
            out.append(text.substr(0, static_cast<std::size_t>(length)));
        }
        if (escaped) {
            escaped = false;
        } else if (inString && c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inString = !inString;
        }
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return out;
}
