#pragma once

#include "platform/core/CString.h"
#include "platform/ui/TextCodec.h"
#include "platform/ui/UiApi.h"

#include <QString>

#include <vector>

// What the result view shows for a string of bytes, and the way back from any
// range of shown positions to the bytes behind it. Each line break (CR LF, LF
// or CR) shows as one; characters that would break lines or reorder the text
// show as visible marks. Reading back always gives the bytes as they came.
class PLATFORM_UI_API ShownText {
public:
    ShownText();
    explicit ShownText(const CString& bytes);

    // One character for each document position of the view.
    const QString& Text() const;
    CString Bytes() const;
    // The bytes behind the shown positions from start up to end, both brought
    // within the text. A character counts as taken when its first shown
    // position is: a range never cuts one in two.
    CString Bytes(qsizetype start, qsizetype end) const;

private:
    void Decode(const CString& bytes);
    void BuildShown();
    CString SourceBytes(qsizetype start, qsizetype end) const;

    // The decoded characters, one for each byte or UTF-8 sequence.
    QString m_source;
    TextEncoding m_encoding = TextEncoding::Utf8;
    // Where the bytes of a character cut off at the end begin in m_source: a
    // UTF-8 text shows them as Latin-1 characters and gives them back as they
    // came. The end of m_source when there are none.
    qsizetype m_cutCharacterStart = 0;
    QString m_shown;
    // For every shown position (and the end), its position in m_source.
    std::vector<qsizetype> m_sourceIndex;
};
