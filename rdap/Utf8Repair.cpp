#include "rdap/Utf8Repair.h"

#include "platform/core/Utf8Sequence.h"

#include <array>
#include <optional>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementEscape = "\\ufffd";
constexpr std::size_t kEscapeLength = 6;  // \uXXXX

// The code unit of a \uXXXX escape at the start of the text, if it is one.
std::optional<unsigned> EscapedUnit(std::string_view text)
{
    if (text.size() < kEscapeLength || text[0] != '\\' || text[1] != 'u') {
        return std::nullopt;
    }
    unsigned unit = 0;
    for (const char c : text.substr(2, 4)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return unit;
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// How many bytes of the text, which begins with a \uXXXX escape, are the
// escapes of one character: a surrogate pair two escapes, another code
// unit one; 0 for a surrogate that stands alone and so names no character.
std::size_t CharacterEscapeLength(std::string_view text)
{
    const auto unit = EscapedUnit(text);
    if (!unit || (!IsHighSurrogate(*unit) && !IsLowSurrogate(*unit))) {
        return kEscapeLength;
    }
    const auto next = IsHighSurrogate(*unit) ? EscapedUnit(text.substr(kEscapeLength)) : std::nullopt;
    return next && IsLowSurrogate(*next) ? 2 * kEscapeLength : 0;
}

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

// The bytes that could need a repair, in a string and outside one: in a
// string a quote, a backslash, a control character or a byte past ASCII;
// outside one a quote or a byte past ASCII. A table, as the scan looks at
// every byte of the answer: 6.1 million instructions to 3.8 million on a
// 386 KB one.
struct BytesToCheck {
    std::array<bool, 256> inString{};
    std::array<bool, 256> outside{};

    constexpr BytesToCheck()
    {
        for (unsigned c = 0; c < 256; ++c) {
            outside[c] = c >= 0x80 || c == '"';
            inString[c] = outside[c] || c < 0x20 || c == '\\';
        }
    }
};

constexpr BytesToCheck kBytesToCheck;

// Where the next byte that could need a repair is, from i on.
std::size_t NextToCheck(std::string_view text, std::size_t i, bool inString)
{
    const std::array<bool, 256>& check = inString ? kBytesToCheck.inString : kBytesToCheck.outside;
    while (i < text.size() && !check[static_cast<unsigned char>(text[i])]) {
        ++i;
    }
    return i;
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
        if (inString && !escaped && c == '\\' && EscapedUnit(text)) {
            // A lone surrogate stands for no character: U+FFFD in its place.
            const std::size_t escape = CharacterEscapeLength(text);
            out.append(escape == 0 ? kReplacementEscape : text.substr(0, escape));
            text.remove_prefix(escape == 0 ? kEscapeLength : escape);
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

bool IsReadableForJson(std::string_view text)
{
    if (text.starts_with(kByteOrderMark)) {
        return false;
    }
    bool inString = false;
    bool escaped = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // Most bytes need no look: they are stepped over in a tight loop.
        if (!escaped) {
            i = NextToCheck(text, i, inString);
            if (i == text.size()) {
                break;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const int length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                return false;
            }
            i += static_cast<std::size_t>(length);
            escaped = false;
            continue;
        }
        if (inString && !escaped && c == '\\' && EscapedUnit(text.substr(i))) {
            // The same steps as the repair: a whole character's escapes at once.
            const std::size_t escape = CharacterEscapeLength(text.substr(i));
            if (escape == 0) {
                return false;
            }
            i += escape;
            continue;
        }
        if (inString && c < 0x20) {
            return false;
        }
        if (escaped) {
            escaped = false;
        } else if (inString && c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inString = !inString;
        }
        ++i;
    }
    return true;
}
