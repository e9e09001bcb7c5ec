#pragma once

#include "platform/core/CString.h"
#include "platform/text/TextApi.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// How the program's own strings and the fields' texts become characters on
// screen and back: UTF-8. (Replies have their own rule: DecodedReply.)

// The characters of bytes that are valid UTF-8; nothing for any other bytes.
PLATFORM_TEXT_API std::optional<QString> DecodeUtf8(QByteArrayView bytes);

// How many bytes at the end begin a well-formed UTF-8 character that the text
// ends before completing (0 to 3), as when a reply is cut off at a size limit.
PLATFORM_TEXT_API int CutCharacterLength(const CString& bytes);
PLATFORM_TEXT_API CString EncodeUtf8(const QString& text);

// How many characters (code points) a text holds: a surrogate pair is one.
PLATFORM_TEXT_API qsizetype CharacterCount(QStringView text);

// Decoded as UTF-8 when valid, otherwise as Latin-1, so every byte is a character.
PLATFORM_TEXT_API QString TextFromBytes(const CString& bytes);
