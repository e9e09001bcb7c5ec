/*
 * The control's calls are passed on to the ResultView that is its widget, which holds the text,
 * the event mask and the selection. Each method looks the view up anew through ViewOf and, when
 * there is none, does nothing or returns zero or an empty text. StreamIn gathers its whole input
 * before the view sees it.
 */
#include "platform/ui/RichEditCtrl.h"

#include "platform/ui/ResultView.h"

#include <QTextCursor>

#include <array>
#include <utility>

namespace {

// The chunk the view asks for on each call of a stream callback.
constexpr LONG kStreamChunk = 4096;

// Null for a null widget as well as for one of another class, so callers need a single test.
ResultView* ViewOf(QWidget* widget) { return dynamic_cast<ResultView*>(widget); }

}  // namespace

DWORD CRichEditCtrl::SetEventMask(DWORD mask)
{
    ResultView* view = ViewOf(Widget());
    if (view == nullptr) {
        return 0;
    }
    const DWORD previous = view->m_eventMask;
    view->m_eventMask = mask;
    return previous;
}

DWORD CRichEditCtrl::GetEventMask() const
{
    ResultView* view = ViewOf(Widget());
    return view != nullptr ? view->m_eventMask : 0;
}

LONG CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream, const ReplyCharset& charset, LONG replyLimit)
{
    ResultView* view = ViewOf(Widget());
    if (view == nullptr || format != SF_TEXT) {
        return 0;
    }
    std::string bytes;
    std::array<unsigned char, kStreamChunk> chunk{};
    for (;;) {
        LONG delivered = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, chunk.data(), kStreamChunk, &delivered);
        // An error or an empty delivery ends the stream. What came before an error is still shown,
        // and dwError stays in the stream for the caller to read.
        if (stream.dwError != 0 || delivered <= 0) {
            break;
        }
        // The count comes from the callback, so it is capped at the chunk's size before the buffer
        // is read.
        bytes.append(reinterpret_cast<const char*>(chunk.data()),
                     static_cast<size_t>(std::min(delivered, kStreamChunk)));
    }
    // The size is taken before the bytes are moved away.
    const auto streamed = static_cast<LONG>(bytes.size());
    view->SetBytes(CString(std::move(bytes)), charset, replyLimit);
    return streamed;
}

void CRichEditCtrl::ShowText(ShownText text, const std::function<void()>& between)
{
    if (ResultView* view = ViewOf(Widget())) {
        view->SetShown(std::move(text), between);
    }
}

CString CRichEditCtrl::GetSelText() const
{
    ResultView* view = ViewOf(Widget());
    return view != nullptr ? view->SelectedBytes() : CString();
}

void CRichEditCtrl::ShowNote(const CString& note)
{
    if (ResultView* view = ViewOf(Widget())) {
        // The note's bytes are read as UTF-8.
        view->ShowNote(QString::fromStdString(note.Bytes()));
    }
}

void CRichEditCtrl::SetSel(LONG start, LONG end)
{
    ResultView* view = ViewOf(Widget());
    if (view == nullptr) {
        return;
    }
    QTextCursor cursor(view->document());
    // Qt counts the closing paragraph separator as a character: "abc" gives 4, so the last cursor
    // position is 3.
    const int last = view->document()->characterCount() - 1;
    cursor.setPosition(std::clamp<int>(start, 0, last));
    // The first setPosition sets the anchor, this one moves only the caret. A negative end means
    // the end of the text: 0, -1 selects everything, and 2, 99 in "abc" selects "c".
    cursor.setPosition(end < 0 ? last : std::clamp<int>(end, 0, last), QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}
