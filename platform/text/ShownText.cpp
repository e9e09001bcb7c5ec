#include "platform/text/ShownText.h"

#include "platform/core/MarkedCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// A character that does not show as itself on its own: a line break, a mark,
// or the first half of a surrogate pair.
bool IsSpecial(QChar c) { return c == u'\r' || ShowsAsMark(c.unicode()) || c.isHighSurrogate(); }

// Whether every character of the text is ASCII, four at a time: the units'
// bits or-ed together. Scanned one character at a time, a 16 KB reply of
// letters took 90 us to build for the view instead of 50 us, and its session
// 1.21 times its floor instead of 1.16 (bench DialogSession/0), and a 333 KB
// rendered RDAP answer about 9.7 million instructions instead of 5.9 million
// (callgrind).
bool IsAscii(QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    std::uint64_t bits = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        bits |= four;
    }
    for (; i < size; ++i) {
        bits |= units[i];
    }
    return (bits & 0xFF80FF80FF80FF80ULL) == 0;
}

// Whether any character of the text is a C1 control or at or above U+2028,
// where the other marks and the surrogates are; a scan without an early end.
bool AnyMarkOrSurrogate(QStringView text)
{
    if (IsAscii(text)) {
        return false;
    }
    unsigned found = 0;
    for (const QChar c : text) {
        found |= static_cast<unsigned>(IsC1Control(c.unicode())) | static_cast<unsigned>(c.unicode() >= 0x2028);
    }
    return found != 0;
}

}  // namespace

ShownText::ShownText() : m_pieces{{0, 0, true}} {}

ShownText::ShownText(CString bytes, const ReplyCharset& charset, qsizetype replyLimit)
    : m_source(std::move(bytes), charset, replyLimit)
{
    BuildShown();
}

const QString& ShownText::Text() const { return m_shown; }

CString ShownText::Bytes() const { return m_source.Bytes(); }

qsizetype ShownText::ByteCount() const { return m_source.Bytes().GetLength(); }

CString ShownText::Bytes(qsizetype start, qsizetype end) const
{
    const Range source = SourceRange(start, end);
    return m_source.Bytes(source.start, source.start + source.length);
}

QString ShownText::Characters(qsizetype start, qsizetype end) const
{
    const Range source = SourceRange(start, end);
    const QStringView characters = QStringView(m_source.Characters()).sliced(source.start, source.length);
    QString copied;
    copied.reserve(characters.size());
    for (qsizetype at = 0; at < characters.size();) {
        const qsizetype cr = characters.indexOf(u'\r', at);
        copied += characters.sliced(at, (cr < 0 ? characters.size() : cr) - at);
        if (cr < 0) {
            break;
        }
        // Each line break as one LF, as the view shows it.
        copied += u'\n';
        at = m_source.IsCrLf(source.start + cr) ? cr + 2 : cr + 1;
    }
    return copied;
}

const std::vector<ShownText::Range>& ShownText::Marks() const { return m_marks; }

void ShownText::BuildShown()
{
    const QString& characters = m_source.Characters();
    const qsizetype size = characters.size();
    const QChar* source = characters.constData();
    m_shown.reserve(size);
    m_pieces.push_back({0, 0, true});
    // A text without marks or surrogates (as most replies are) is searched for
    // CRs alone.
    const bool onlyLineBreaks = !AnyMarkOrSurrogate(characters);
    const auto nextSpecial = [&](qsizetype from) -> qsizetype {
        if (onlyLineBreaks) {
            const qsizetype found = QStringView(characters).indexOf(u'\r', from);
            return found < 0 ? size : found;
        }
        return std::find_if(source + from, source + size, IsSpecial) - source;
    };
    qsizetype i = 0;
    while (i < size) {
        // A run of characters that show as they are goes over in one piece.
        const qsizetype runEnd = nextSpecial(i);
        m_shown.append(source + i, runEnd - i);
        i = runEnd;
        if (i == size) {
            break;
        }
        const QChar c = source[i];
        if (c == u'\r') {
            // The line break shows the CR; after a CR LF the next character is one further on.
            m_shown += u'\n';
            if (m_source.IsCrLf(i)) {
                i += 2;
                StartPiece(i, true);
            } else {
                ++i;
            }
        } else if (ShowsAsMark(c.unicode())) {
            const QString mark = QString::fromLatin1(MarkFor(c.unicode()));
            m_marks.push_back({m_shown.size(), mark.size()});
            StartPiece(i, false);
            m_shown += mark;
            StartPiece(++i, true);
        } else if (i + 1 < size) {
            // A decoded surrogate pair always stays whole.
            StartPiece(i, false);
            m_shown.append(source + i, 2);
            StartPiece(i += 2, true);
        } else {
            m_shown += c;
            ++i;
        }
    }
    StartPiece(size, true);
}

void ShownText::StartPiece(qsizetype source, bool oneForOne)
{
    m_pieces.push_back({m_shown.size(), source, oneForOne});
}

qsizetype ShownText::SourceIndex(qsizetype shown) const
{
    // The last piece that starts at or before the position.
    const auto piece = std::prev(std::upper_bound(m_pieces.begin(), m_pieces.end(), shown,
                                                  [](qsizetype at, const Piece& p) { return at < p.shown; }));
    return piece->oneForOne ? piece->source + (shown - piece->shown) : piece->source;
}

ShownText::Range ShownText::SourceRange(qsizetype start, qsizetype end) const
{
    const qsizetype last = m_shown.size();
    start = std::clamp<qsizetype>(start, 0, last);
    end = std::clamp<qsizetype>(end, start, last);
    const qsizetype from = SourceIndex(start);
    if (start == end) {
        return {from, 0};
    }
    // An end inside a character's shown positions takes the whole character.
    const qsizetype lastTaken = SourceIndex(end - 1);
    qsizetype after = end;
    while (SourceIndex(after) == lastTaken) {
        ++after;
    }
    return {from, SourceIndex(after) - from};
}
