#include "platform/text/DecodedReply.h"

#include "platform/text/CharsetDecoder.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kEscape = 0x1B;
constexpr char kShiftOut = 0x0E;
constexpr char kShiftIn = 0x0F;

bool IsIntermediate(char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(char byte) { return byte >= 0x30 && byte <= 0x7E; }

// An ISO 2022 escape sequence at position at: ESC, intermediate bytes (which
// every designation of a character set has), a final byte. The terminal
// controls (ESC [ ...) have no intermediate byte and do not count.
bool IsIso2022Escape(QByteArrayView bytes, qsizetype at)
{
    qsizetype i = at + 1;
    while (i < bytes.size() && IsIntermediate(bytes[i])) {
        ++i;
    }
    return i > at + 1 && i < bytes.size() && IsFinal(bytes[i]);
}

bool HasIso2022Escape(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf(kEscape); at >= 0; at = bytes.indexOf(kEscape, at + 1)) {
        if (IsIso2022Escape(bytes, at)) {
            return true;
        }
    }
    return false;
}

bool IsSevenBit(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) != 0; });
}

// The escape sequences that switch ISO-2022-JP between its character sets,
// apart from the one back to ASCII, which every ISO-2022 text has.
bool HasIso2022JpEscape(QByteArrayView bytes)
{
    static constexpr const char* kSequences[] = {"\x1B$@", "\x1B$B", "\x1B$(D", "\x1B(J", "\x1B(I"};
    return std::any_of(std::begin(kSequences), std::end(kSequences),
                       [&](const char* sequence) { return bytes.indexOf(QByteArrayView(sequence)) >= 0; });
}

// UTF-8 bytes of the UTF-16 units before end; a surrogate pair counts four.
qsizetype Utf8Length(QStringView text)
{
    qsizetype length = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        length += unit < 0x80 ? 1 : unit < 0x800 ? 2 : c.isHighSurrogate() ? 4 : c.isLowSurrogate() ? 0 : 3;
    }
    return length;
}

}  // namespace

DecodedReply::DecodedReply(CString bytes, const ReplyCharset& charset, qsizetype replyLimit) : m_bytes(std::move(bytes))
{
    const QByteArrayView all(m_bytes.GetString(), m_bytes.GetLength());
    // A UTF-8 reply that the limit cut off inside its last character is still
    // UTF-8. A shorter one holds all the server sent: a last byte that would
    // begin a UTF-8 character is a character of another charset.
    const bool bCutByLimit = replyLimit > 0 && all.size() >= replyLimit;
    const QByteArrayView whole = all.first(all.size() - (bCutByLimit ? CutCharacterLength(m_bytes) : 0));
    std::optional<QString> utf8 = DecodeUtf8(whole);
    if (utf8 && !(HasIso2022Escape(all) && IsSevenBit(all))) {
        ShowUtf8(*std::move(utf8), whole.size());
        return;
    }
    const std::string named = charset ? charset() : std::string();
    if (!named.empty() && ShowCharset(DecodeCharset(all, named.c_str()))) {
        return;
    }
    if (HasIso2022JpEscape(all) && ShowCharset(DecodeCharset(all, "ISO-2022-JP"))) {
        return;
    }
    if (utf8) {
        ShowUtf8(*std::move(utf8), whole.size());
        return;
    }
    m_way = Way::OneByteEach;
    m_characters = DecodeWindows1252(all);
}

void DecodedReply::ShowUtf8(QString text, qsizetype utf8Bytes)
{
    const QByteArrayView cut = QByteArrayView(m_bytes.GetString(), m_bytes.GetLength()).sliced(utf8Bytes);
    m_way = Way::Utf8;
    m_characters = std::move(text);
    m_utf8End = m_characters.size();
    m_utf8Bytes = utf8Bytes;
    m_characters += DecodeWindows1252(cut);
}

bool DecodedReply::ShowCharset(std::optional<CharsetText> text)
{
    // Bytes that are all escape sequences give no character to show, select
    // or save: another rule reads them.
    if (!text || (text->characters.isEmpty() && !m_bytes.IsEmpty())) {
        return false;
    }
    m_way =
        text->offsets == nullptr && text->characters.size() == m_bytes.GetLength() ? Way::OneByteEach : Way::Offsets;
    m_characters = std::move(text->characters);
    m_offsets = std::move(text->offsets);
    m_bShiftsBetween = text->bShiftsBetween;
    return true;
}

CString DecodedReply::Bytes(qsizetype start, qsizetype end) const
{
    const qsizetype size = m_characters.size();
    start = std::clamp<qsizetype>(start, 0, size);
    end = std::clamp<qsizetype>(end, start, size);
    if (m_way == Way::Offsets) {
        // The units of one character share its offset.
        const auto inside = [&](qsizetype at) {
            return m_offsets != nullptr && at > 0 && at < size && m_offsets[at] == m_offsets[at - 1];
        };
        while (inside(start)) {
            --start;
        }
        while (inside(end)) {
            ++end;
        }
    }
    const qsizetype from = ByteStart(start);
    return CString(m_bytes.GetString() + from, static_cast<int>(ByteStart(end) - from));
}

bool DecodedReply::IsCrLf(qsizetype index) const
{
    if (index < 0 || index + 1 >= m_characters.size() || m_characters[index] != u'\r' ||
        m_characters[index + 1] != u'\n') {
        return false;
    }
    if (m_way != Way::Offsets) {
        return true;  // each of the two came from its one byte, next to the other's
    }
    const qsizetype lf = OffsetsByteStart(index + 1);
    const char* bytes = m_bytes.GetString();
    return lf > 0 && bytes[lf] == '\n' && bytes[lf - 1] == '\r';
}

qsizetype DecodedReply::ByteStart(qsizetype index) const
{
    switch (m_way) {
    case Way::OneByteEach: return index;
    case Way::Utf8:
        return index <= m_utf8End ? Utf8Length(QStringView(m_characters).first(index))
                                  : m_utf8Bytes + (index - m_utf8End);
    case Way::Offsets: return OffsetsByteStart(index);
    }
    return index;
}

// A character's bytes run from its own offset up to the next character's, but
// escape and shift sequences go with the character after them, which they
// introduce: a slice that starts with a character is read in its character set.
qsizetype DecodedReply::OffsetsByteStart(qsizetype index) const
{
    if (index <= 0) {
        return 0;
    }
    if (index >= m_characters.size() || m_offsets == nullptr) {
        return m_bytes.GetLength();
    }
    const qsizetype own = m_offsets[static_cast<std::size_t>(index)];
    if (!m_bShiftsBetween) {
        return own;
    }
    const char* bytes = m_bytes.GetString();
    for (qsizetype at = m_offsets[static_cast<std::size_t>(index - 1)] + 1; at < own; ++at) {
        if (bytes[at] == kEscape || bytes[at] == kShiftOut || bytes[at] == kShiftIn) {
            return at;
        }
    }
    return own;
}
