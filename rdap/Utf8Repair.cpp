#include "rdap/Utf8Repair.h"

#include <cstdint>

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
    int length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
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
