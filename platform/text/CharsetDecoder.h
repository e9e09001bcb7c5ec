#pragma once

#include "platform/text/TextApi.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Characters decoded from bytes in a named charset, with where each came from.
struct CharsetText {
    QString characters;
    // For each UTF-16 unit of characters, the offset of the first byte of the
    // character it belongs to: both halves of a surrogate pair share one.
    // None when every byte gave one unit, as in a charset of single bytes.
    std::unique_ptr<std::int32_t[]> offsets;
    // Whether the charset switches between character sets with escape and
    // shift sequences (the ISO-2022 family), which stand between characters
    // and show as none.
    bool bShiftsBetween = false;
};

// Decodes bytes in a charset as the converter library names it. Bytes that the
// charset rejects, or that end the text inside a character, show as
// windows-1252, so every byte is still a character. Nothing when no converter
// of that name opens.
PLATFORM_TEXT_API std::optional<CharsetText> DecodeCharset(QByteArrayView bytes, const char* charset);

// The windows-1252 character of a byte; its five unassigned bytes (81, 8D, 8F,
// 90, 9D) read as Latin-1.
PLATFORM_TEXT_API char16_t Windows1252Character(unsigned char byte);
PLATFORM_TEXT_API QString DecodeWindows1252(QByteArrayView bytes);
