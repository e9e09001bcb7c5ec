#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// How bytes become characters on screen and back. Texts that are valid UTF-8
// show as UTF-8; anything else shows as Latin-1, so every byte is a character.
enum class TextEncoding { Utf8, Latin1 };

// The characters of bytes that are valid UTF-8; nothing for any other bytes.
PLATFORM_UI_API std::optional<QString> DecodeUtf8(QByteArrayView bytes);

// How many bytes at the end begin a well-formed UTF-8 character that the text
// ends before completing (0 to 3), as when a reply is cut off at a size limit.
PLATFORM_UI_API int CutCharacterLength(const CString& bytes);
PLATFORM_UI_API CString EncodeText(const QString& text, TextEncoding encoding);

// How many characters (code points) a text holds: a surrogate pair is one.
PLATFORM_UI_API qsizetype CharacterCount(QStringView text);

// The usual case: decoded with the encoding its bytes call for.
PLATFORM_UI_API QString TextFromBytes(const CString& bytes);
