#pragma once

#include "platform/core/CString.h"
#include "platform/text/DecodedReply.h"
#include "platform/text/TextApi.h"

#include <QString>

#include <vector>

// What the result view shows for a string of bytes, and the way back from any
// range of shown positions to the bytes behind it. The bytes become characters
// as DecodedReply reads them; each line break of the bytes (CR LF, LF or CR)
// shows as one, whatever the charset's mode; characters that would break lines
// or reorder the text, and the C1 controls, show as visible marks. Reading
// back always gives the bytes as they came.
class PLATFORM_TEXT_API ShownText {
public:
    struct Range {
        qsizetype start;
        qsizetype length;
    };

    ShownText();
    // replyLimit is the most bytes the reply was read with (0 for none), as
    // DecodedReply takes it.
    explicit ShownText(CString bytes, const ReplyCharset& charset = {}, qsizetype replyLimit = 0);

    // One character for each document position of the view.
    const QString& Text() const;
    CString Bytes() const;
    // How many bytes Bytes() gives, without building them.
    qsizetype ByteCount() const;
    // The bytes behind the shown positions from start up to end, both brought
    // within the text: every character that has a shown position in the range
    // is taken whole, so a range never cuts one in two. Empty when start is not
    // before end.
    CString Bytes(qsizetype start, qsizetype end) const;
    // The characters behind the same range, each line break as one: what a
    // copy of the shown range gives.
    QString Characters(qsizetype start, qsizetype end) const;
    // Where the marks stand in Text(), so the view can set them apart from
    // text a server sent.
    const std::vector<Range>& Marks() const;

private:
    // A stretch of shown positions from shown on, up to the next piece: either
    // one for one with the characters from source on, or all showing the one
    // character at source (a mark, or a surrogate pair kept whole).
    struct Piece {
        qsizetype shown;
        qsizetype source;
        bool oneForOne;
    };

    void BuildShown();
    void StartPiece(qsizetype source, bool oneForOne);
    // The position in m_source of the character shown at a position (the end
    // of m_source for the end of the shown text).
    qsizetype SourceIndex(qsizetype shown) const;
    Range SourceRange(qsizetype start, qsizetype end) const;
    // The decoded characters, with the bytes behind each.
    DecodedReply m_source;
    QString m_shown;
    // How the shown positions map to m_source, in shown order; a piece stands
    // at the end of the shown text too.
    std::vector<Piece> m_pieces;
    std::vector<Range> m_marks;
};
