#include "rdap/Utf8Repair.h"

#include "platform/core/Utf8Sequence.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
