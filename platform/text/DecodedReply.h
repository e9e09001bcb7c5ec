#pragma once

#include "platform/core/CString.h"
#include "platform/text/CharsetDecoder.h"
#include "platform/text/TextApi.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Names the charset that the server of a reply is known to answer in (empty
// when none is known). Asked only about a reply that is not plain UTF-8.
using ReplyCharset = std::function<std::string()>;

// A reply's characters, and for each of them the bytes it came from. The bytes
// stay as they came: reading back slices them and never encodes characters
// again, since converters turn bad input into substitutes and map some bytes
// differently on the way back.
//
// Valid UTF-8 shows as UTF-8, unless it is 7-bit text with ISO-2022 escape
// sequences; a reply that reached the size limit it was read under may end
// inside a character that the limit cut off and still count as UTF-8.
// Anything else shows in the server's charset when one is known, otherwise as
// ISO-2022-JP when its escape sequences are there, otherwise as UTF-8 if valid
// and as windows-1252 if not. Bytes that a charset rejects show as
// windows-1252, so every byte is a character.
class PLATFORM_TEXT_API DecodedReply {
public:
    DecodedReply() = default;
    // replyLimit is the most bytes the reply was read with; 0 for none.
    DecodedReply(CString bytes, const ReplyCharset& charset, qsizetype replyLimit = 0);

    const QString& Characters() const { return m_characters; }
    const CString& Bytes() const { return m_bytes; }
    // The bytes behind the characters from start up to end (UTF-16 positions
    // within Characters()); a character of several units is taken whole.
    CString Bytes(qsizetype start, qsizetype end) const;
    // Whether the characters at index and after it are a CR and an LF that
    // stand side by side in the bytes too: one line break. An escape or shift
    // sequence between their bytes makes them two, though it gives no
    // character between them.
    bool IsCrLf(qsizetype index) const;

private:
    // How positions in m_characters map to bytes.
    enum class Way {
        OneByteEach,  // windows-1252 and other charsets of single bytes
        Utf8,         // UTF-8 up to m_utf8End, then one byte each (a character cut off at the end)
        Offsets,      // m_offsets, from a charset converter
    };

    void ShowUtf8(QString text, qsizetype utf8Bytes);
    // False, changing nothing, when the charset's converter did not open or
    // gave no character.
    bool ShowCharset(std::optional<CharsetText> text);
    qsizetype ByteStart(qsizetype index) const;
    qsizetype OffsetsByteStart(qsizetype index) const;

    CString m_bytes;
    QString m_characters;
    Way m_way = Way::OneByteEach;
    qsizetype m_utf8End = 0;
    qsizetype m_utf8Bytes = 0;
    std::unique_ptr<std::int32_t[]> m_offsets;
    bool m_bShiftsBetween = false;
};
