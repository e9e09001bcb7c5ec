#pragma once

#include "platform/core/CString.h"
#include "platform/ui/TextCodec.h"
#include "platform/ui/WinTypes.h"

#include <QPlainTextEdit>

#include <vector>

// The widget of the result view. It keeps the text as it came (line breaks
// CR LF, LF or CR) and shows each line break as one; reads map the shown
// positions back, so what goes in as bytes comes out as the same bytes.
// While the event mask asks for mouse events, each mouse message over the view
// is reported to the dialog's EN_MSGFILTER row first.
class ResultView : public QPlainTextEdit {
public:
    ResultView(CWnd* dialog, int id, QWidget* parent);

    void SetBytes(const CString& bytes);
    CString Bytes() const;
    CString SelectedBytes() const;

    DWORD m_eventMask = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FALSE when the dialog's handler asked to swallow the message.
    bool ReportMouseMessage(UINT message, WPARAM keys, const QPoint& position);

    CWnd* m_dialog;
    int m_id;
    // Encodes the source characters from start up to end.
    CString SourceBytes(qsizetype start, qsizetype end) const;

    QString m_source;
    TextEncoding m_encoding = TextEncoding::Utf8;
    // Where the bytes of a character cut off at the end begin in m_source: a
    // UTF-8 text shows them as Latin-1 characters and gives them back as they
    // came. The end of m_source when there are none.
    qsizetype m_cutCharacterStart = 0;
    // For every shown character (and the end), its position in m_source.
    std::vector<qsizetype> m_sourceIndex;
};
