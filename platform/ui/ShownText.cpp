#include "platform/ui/ShownText.h"

#include <algorithm>

namespace {

// The characters the text engine would apply instead of showing: the line and
// paragraph separators, the two it keeps for frame bounds (U+FDD0, U+FDD1),
// and the bidirectional embeddings, overrides and isolates, with which a reply
// could make its text read in another order than its bytes. The marks LRM, RLM
// and ALM act only as a letter of their direction would, and form feed,
// vertical tab and NEL break no line there: they show as they are.
bool ShowsAsMark(char16_t c)
{
    if (c < 0x2028) {
        return false;  // the usual case, checked first
    }
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The code point in plain ASCII, which neither breaks lines nor reorders.
QString MarkFor(char16_t c)
{
    return QStringLiteral("<U+%1>").arg(QString::number(c, 16).toUpper());
}

}  // namespace

ShownText::ShownText() : m_sourceIndex{0} {}

ShownText::ShownText(const CString& bytes)
{
    Decode(bytes);
    BuildShown();
}

const QString& ShownText::Text() const
{
    return m_shown;
}

CString ShownText::Bytes() const
{
    return SourceBytes(0, m_source.size());
}

CString ShownText::Bytes(qsizetype start, qsizetype end) const
{
    const Range source = SourceRange(start, end);
    return SourceBytes(source.start, source.start + source.length);
}

QString ShownText::Characters(qsizetype start, qsizetype end) const
{
    const Range source = SourceRange(start, end);
    QString characters = m_source.mid(source.start, source.length);
    characters.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return characters;
}

const std::vector<ShownText::Range>& ShownText::Marks() const
{
    return m_marks;
}

void ShownText::Decode(const CString& bytes)
{
    // A UTF-8 reply cut off inside its last character is still UTF-8.
    const int cut = CutCharacterLength(bytes);
    const CString whole = bytes.Left(bytes.GetLength() - cut);
    m_encoding = EncodingOf(whole);
    if (m_encoding == TextEncoding::Utf8) {
        m_source = DecodeText(whole, m_encoding);
        m_cutCharacterStart = m_source.size();
        m_source += DecodeText(bytes.Mid(whole.GetLength()), TextEncoding::Latin1);
    } else {
        m_source = DecodeText(bytes, m_encoding);
        m_cutCharacterStart = m_source.size();
    }
}

void ShownText::BuildShown()
{
    const qsizetype size = m_source.size();
    m_shown.reserve(size);
    m_sourceIndex.reserve(static_cast<size_t>(size) + 1);
    for (qsizetype i = 0; i < size; ++i) {
        m_sourceIndex.push_back(i);
        const QChar c = m_source[i];
        if (c == u'\r') {
            m_shown += u'\n';
            if (i + 1 < size && m_source[i + 1] == u'\n') {
                ++i;
            }
        } else if (ShowsAsMark(c.unicode())) {
            const QString mark = MarkFor(c.unicode());
            m_marks.push_back({m_shown.size(), mark.size()});
            m_shown += mark;
            m_sourceIndex.insert(m_sourceIndex.end(), static_cast<size_t>(mark.size() - 1), i);
        } else if (c.isHighSurrogate() && i + 1 < size) {
            // A decoded surrogate pair always stays whole.
            m_shown += c;
            m_sourceIndex.push_back(i);
            m_shown += m_source[++i];
        } else {
            m_shown += c;
        }
    }
    m_sourceIndex.push_back(size);
}

ShownText::Range ShownText::SourceRange(qsizetype start, qsizetype end) const
{
    const auto last = static_cast<qsizetype>(m_sourceIndex.size()) - 1;
    start = std::clamp<qsizetype>(start, 0, last);
    end = std::clamp<qsizetype>(end, start, last);
    const qsizetype from = m_sourceIndex[start];
    if (start == end) {
        return {from, 0};
    }
    // An end inside a character's shown positions takes the whole character.
    qsizetype after = end;
    while (m_sourceIndex[after] == m_sourceIndex[end - 1]) {
        ++after;
    }
    return {from, m_sourceIndex[after] - from};
}

CString ShownText::SourceBytes(qsizetype start, qsizetype end) const
{
    const qsizetype cut = std::clamp(m_cutCharacterStart, start, end);
    return EncodeText(m_source.mid(start, cut - start), m_encoding) +
           EncodeText(m_source.mid(cut, end - cut), TextEncoding::Latin1);
}
