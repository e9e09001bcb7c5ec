#include "platform/ui/ResultView.h"

#include "platform/ui/MarkLook.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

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
    m_text = ShownText(std::move(bytes), charset, replyLimit);
    // A reply keeps its lines as they came.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A plain text takes the format at the view's cursor, which may be a mark's.
    setCurrentCharFormat(QTextCharFormat());
    if (m_text.Marks().empty()) {
        setPlainText(m_text.Text());
    } else {
        ShowWithMarks();
    }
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
