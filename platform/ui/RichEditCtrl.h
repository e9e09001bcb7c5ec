#pragma once

#include "platform/core/CString.h"
#include "platform/text/DecodedReply.h"
#include "platform/text/ShownText.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

#include <functional>

// Event mask bit: mouse messages are reported to the dialog as EN_MSGFILTER.
inline constexpr DWORD ENM_MOUSEEVENTS = 0x00020000;

// Stream format: plain text, replacing the whole content.
inline constexpr int SF_TEXT = 0x0001;

// Called while streaming in: copy up to cb bytes to buffer, store the count in
// *pcb; a count of 0 ends the stream. A nonzero result is an error and ends it too.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb);

struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

// The EN_MSGFILTER notification: the mouse message the view received. The
// handler's result 0 lets the view handle the message; nonzero swallows it.
struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The result view: read-only plain text, both scroll bars as needed, no line
// wrapping, never markup. The bytes it holds are shown as DecodedReply reads
// them; every read (window text, selection) gives back the same bytes, line
// breaks included, so they round-trip.
class PLATFORM_UI_API CRichEditCtrl : public CWnd {
public:
    // Returns the previous mask.
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;
    // Calls the callback in chunks of the view's choosing until it delivers 0
    // bytes; returns the number of bytes read. Bytes that are not plain UTF-8
    // are read in the charset that charset names, if any. replyLimit is the
    // most bytes the reply was read with (0 for none): a reply that reached it
    // may end inside a character that the limit cut off.
    LONG StreamIn(int format, EDITSTREAM& stream, const ReplyCharset& charset = {}, LONG replyLimit = 0);
    // Shows a text made ready off the window's thread; a long one goes in by
    // pieces of whole lines, between() run after each piece but the last, so
    // the caller can let the window repaint. Reads then give its bytes as
    // after StreamIn.
    void ShowText(ShownText text, const std::function<void()>& between);
    CString GetSelText() const;
    // Shows the program's own line (UTF-8) in place of a reply, muted: the
    // view then holds no text to read, select or save.
    void ShowNote(const CString& note);
    // Selects characters from start up to end; end -1 selects to the end.
    void SetSel(LONG start, LONG end);
};
