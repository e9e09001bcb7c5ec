#include "platform/ui/ResultView.h"

#include <QMimeData>
#include <QTextCursor>

ResultView::ResultView(CWnd* dialog, int id, QWidget* parent) : QPlainTextEdit(parent), m_dialog(dialog), m_id(id)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    viewport()->installEventFilter(this);
    WatchRightReleasesElsewhere();
}

void ResultView::SetBytes(const CString& bytes)
{
    m_text = ShownText(bytes);
    setPlainText(m_text.Text());
    // Most replies have no marks, and a view that shows none has nothing to set apart.
    if (!m_text.Marks().empty() || !extraSelections().isEmpty()) {
        setExtraSelections(MarkSelections());
    }
}

QList<QTextEdit::ExtraSelection> ResultView::MarkSelections() const
{
    // Drawn in the colours of placeholder text on the alternate base, a mark
    // never looks like the same letters sent by a server.
    QTextCharFormat format;
    format.setForeground(palette().color(QPalette::PlaceholderText));
    format.setBackground(palette().color(QPalette::AlternateBase));
    QList<QTextEdit::ExtraSelection> selections;
    for (const ShownText::Range& mark : m_text.Marks()) {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(mark.start));
        cursor.setPosition(static_cast<int>(mark.start + mark.length), QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    }
    return selections;
}

QMimeData* ResultView::createMimeDataFromSelection() const
{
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
