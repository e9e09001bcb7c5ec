#pragma once

#include <cstddef>
#include <string_view>

// Reading UTF-8 one character at a time as RFC 3629 defines it, for the
// result view's decoding and the RDAP answers alike.

inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes in a character that this lead byte begins; 0 when it begins none.
inline int Utf8LeadLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// RFC 3629 narrows the byte after some lead bytes: that keeps out overlong
// forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
inline bool Utf8SecondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsUtf8Continuation(second);
    }
}

// The length of the well-formed character at the start of the text (1 to 4),
// or 0 when none starts there: an empty or cut text, a byte that begins no
// character, an overlong form, a surrogate or a code point past U+10FFFF.
inline int Utf8SequenceLength(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const int length = Utf8LeadLength(byte(0));
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) {
        return 0;
    }
    if (length > 1 && !Utf8SecondByteFits(byte(0), byte(1))) {
        return 0;
    }
    for (std::size_t i = 2; i < static_cast<std::size_t>(length); ++i) {
        if (!IsUtf8Continuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

// The code point of one well-formed character, as Utf8SequenceLength measures it.
inline char32_t Utf8CodePoint(std::string_view character)
{
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(character[0]) & kLeadBits[character.size()];
    for (std::size_t i = 1; i < character.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    }
    return code;
}
