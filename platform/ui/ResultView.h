#pragma once

#include "platform/core/CString.h"
#include "platform/text/ShownText.h"
#include "platform/ui/WinTypes.h"
#include "platform/ui/WindowText.h"

#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

class QKeyEvent;
class QMouseEvent;

// The widget of the result view. It keeps the bytes as they came and shows
// them as ShownText does, its marks set apart; reads map the shown positions
// back, so what goes in as bytes comes out as the same bytes, and a copy gives
// the characters that came. While the event mask asks for mouse events, each
// mouse message over the view is reported to the dialog's EN_MSGFILTER row
// first, and so is a right-button release over the text area wherever the
// press was (ResultViewMouse.cpp). Shift+F10 and the Menu key report
// WM_CONTEXTMENU there, at the caret. Its window text is the bytes.
class ResultView : public QPlainTextEdit, public WindowTextWidget {
public:
    ResultView(CWnd* dialog, int id, QWidget* parent);

    CString WindowText() const override { return Bytes(); }
    void SetWindowText(const CString& text) override { SetBytes(text); }
    int WindowTextLength() const override { return ByteCount(); }

    // Shows the bytes; a reply that is not plain UTF-8 is read in the charset
    // that charset names, if any. replyLimit is the most bytes the reply was
    // read with (0 for none): one that reached it may end in a cut character.
    void SetBytes(CString bytes, const ReplyCharset& charset = {}, qsizetype replyLimit = 0);
    // Shows a text made ready elsewhere. A long text without marks goes in by
    // pieces of whole lines, between() run after each piece but the last, when
    // between is set; the view then holds and reads as after one fill.
    void SetShown(ShownText text, const std::function<void()>& between);
    CString Bytes() const;
    int ByteCount() const;
    CString SelectedBytes() const;
    // Shows the program's own line in place of a reply, muted like the marks
    // and wrapped at the view's width: it holds no bytes, so reads give
    // nothing, as of an empty view.
    void ShowNote(const QString& note);

    DWORD m_eventMask = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ShowWithMarks();
    void ShowInPieces(const std::function<void()>& between);
    void KeepLayoutsOfMarkedLines();
    class RightReleaseWatch;
    void WatchRightReleasesElsewhere();
    bool IsRightReleaseElsewhere(const QMouseEvent& mouse) const;
    // FALSE when the dialog's handler asked to swallow the message.
    bool ReportMouseMessage(UINT message, WPARAM keys, const QPoint& position);
    bool ReportMessage(UINT message, WPARAM keys, LPARAM lParam);

    CWnd* m_dialog;
    int m_id;
    ShownText m_text;
};
