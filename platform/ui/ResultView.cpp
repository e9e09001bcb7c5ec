#include "platform/ui/ResultView.h"

#include "platform/ui/MarkLook.h"

#include <QMimeData>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// How many characters of a reply go into the view between two rounds of the
// event loop, when its filler asks for rounds: about 6 ms of a 1 MiB
// answer's 90 ms fill, so the window's events wait 26 ms at most where the
// whole fill held them for 135 ms (bench RdapSession).
constexpr qsizetype kPieceLength = 64 * 1024;
// Only a text of more pieces than this goes by pieces: a 100 KB answer's text
// in two took its look-up from 1.5 to 2.7 times its floor, for a gap that one
// fill keeps at 25 ms.
constexpr qsizetype kFewestPieces = 4;

// Where the piece from start ends: after the first line break past a piece's
// length, or at the end of the text.
qsizetype PieceEnd(const QString& text, qsizetype start)
{
    if (text.size() - start <= kPieceLength) {
        return text.size();
    }
    const qsizetype lineEnd = QStringView(text).indexOf(u'\n', start + kPieceLength);
    return lineEnd < 0 ? text.size() : lineEnd + 1;
}

}  // namespace

ResultView::ResultView(CWnd* dialog, int id, QWidget* parent) : QPlainTextEdit(parent), m_dialog(dialog), m_id(id)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    viewport()->installEventFilter(this);
    WatchRightReleasesElsewhere();
    // Nothing in a read-only view is ever undone.
    document()->setUndoRedoEnabled(false);
}

void ResultView::SetBytes(CString bytes, const ReplyCharset& charset, qsizetype replyLimit)
{
    SetShown(ShownText(std::move(bytes), charset, replyLimit), {});
}

void ResultView::SetShown(ShownText text, const std::function<void()>& between)
{
    m_text = std::move(text);
    // A reply keeps its lines as they came.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A plain text takes the format at the view's cursor, which may be a mark's.
    setCurrentCharFormat(QTextCharFormat());
    if (!m_text.Marks().empty()) {
        ShowWithMarks();
    } else if (between && m_text.Text().size() > kFewestPieces * kPieceLength) {
        ShowInPieces(between);
    } else {
        setPlainText(m_text.Text());
    }
}

// The text goes in a piece of whole lines at a time, as one setPlainText
// would lay it out, with between() run after each piece but the last. Until
// the last piece the scroll bars do not follow the end, whose lines each
// piece's update laid out anew (a 386 KB answer shown in 110 ms, 66 ms
// without), and the view itself does not repaint, which shaped its long first
// line each time (the longest event-loop gap 101 ms, 26 ms without): the rest
// of the window repaints, the view once, with all of its text.
void ResultView::ShowInPieces(const std::function<void()>& between)
{
    // A copy of the shared text: between() may show another.
    const QString text = m_text.Text();
    qsizetype end = PieceEnd(text, 0);
    setCenterOnScroll(true);
    viewport()->setUpdatesEnabled(false);
    setPlainText(text.first(end));
    QTextCursor cursor(document());
    while (end < text.size()) {
        between();
        const qsizetype next = PieceEnd(text, end);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.sliced(end, next - end));
        end = next;
    }
    setCenterOnScroll(false);
    viewport()->setUpdatesEnabled(true);
    // As after setPlainText: the view holds a reply, not an edit.
    document()->setModified(false);
}

// The marks are coloured in the document as the text goes in, in one edit
// that is laid out once.
void ResultView::ShowWithMarks()
{
    setPlainText(QString());
    const QString& text = m_text.Text();
    const QTextCharFormat plain;
    const QTextCharFormat mark = MarkFormat(palette());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    qsizetype at = 0;
    for (const ShownText::Range& range : m_text.Marks()) {
        cursor.insertText(text.sliced(at, range.start - at), plain);
        cursor.insertText(text.sliced(range.start, range.length), mark);
        at = range.start + range.length;
    }
    cursor.insertText(text.sliced(at), plain);
    KeepLayoutsOfMarkedLines();
    cursor.endEditBlock();
    // The text went in before the view's cursor: it goes back to the start, as
    // with a plain text.
    setTextCursor(QTextCursor(document()));
}

void ResultView::KeepLayoutsOfMarkedLines()
{
    // A line's glyphs are dropped once it is laid out, and shaped again for
    // the cursor and each paint: a line of many runs in turn would pay that
    // each time. Keeping them takes a line of 1,400 marks among letters from
    // 1.72 to 1.21 times a plain line's showing (MarkedReplyShown).
    int lastBlock = -1;
    for (const ShownText::Range& range : m_text.Marks()) {
        const QTextBlock block = document()->findBlock(static_cast<int>(range.start));
        if (block.blockNumber() != lastBlock) {
            block.layout()->setCacheEnabled(true);
            lastBlock = block.blockNumber();
        }
    }
}

void ResultView::ShowNote(const QString& note)
{
    m_text = ShownText();
    setPlainText(QString());
    // A note is read whole, without scrolling sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QTextCharFormat muted;
    muted.setForeground(MarkFormat(palette()).foreground());
    QTextCursor cursor(document());
    cursor.insertText(note, muted);
    setTextCursor(QTextCursor(document()));
}

QMimeData* ResultView::createMimeDataFromSelection() const
{
    // A note is the program's own text: a copy holds what it shows.
    if (m_text.ByteCount() == 0) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    // A copy holds the characters that came, not the marks that show them.
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(m_text.Characters(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

CString ResultView::Bytes() const { return m_text.Bytes(); }

int ResultView::ByteCount() const { return static_cast<int>(m_text.ByteCount()); }

CString ResultView::SelectedBytes() const
{
    const QTextCursor cursor = textCursor();
    return m_text.Bytes(cursor.selectionStart(), cursor.selectionEnd());
}
