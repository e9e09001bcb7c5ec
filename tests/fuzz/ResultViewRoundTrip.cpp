// A reply's bytes go into the result view and come back unchanged: as the
// view's whole text, and as the bytes of any selection, which put side by side
// give the whole reply again (a character that a boundary falls inside
// belongs to both sides). On screen, its lines break where its line breaks
// are, and nothing in it can reorder what is shown.
//
// Input: the reply, then four bytes that choose the host's charset (none, or
// one of the program's charset table), the callback's chunk size and the two
// ends of a selection (shown characters).

#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "servers/CharsetTable.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kViewId = 20;
// The session's limit on a reply: one that reaches it may end in a cut character.
constexpr LONG kReplyLimit = 16384;

constexpr DialogItemTemplate kItems[] = {
    {kViewId, "RICHEDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY, 4, 4, 200, 100},
};
constexpr DialogTemplate kTemplates[] = {
    {1, "Round trip", WS_POPUP | WS_CAPTION, 0, 0, 0, 210, 110, "MS Sans Serif", 8, kItems},
};
constexpr ResourceModule kModule{kTemplates, {}, {}, {}};

// Line breaks as the server sent them: CR LF, LF or CR each make one.
int LineBreaks(const std::string& bytes)
{
    int breaks = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        breaks += bytes[i] == '\r' || bytes[i] == '\n' ? 1 : 0;
    }
    return breaks;
}

// The embeddings, overrides and isolates that would let a reply show its
// text in another order than its bytes.
bool ReordersText(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
    });
}

// Whether a shown position falls inside one character: between the halves of
// a surrogate pair, or inside what looks like the visible mark "<U+202E>"
// that stands for a single character. A selection that ends there takes the
// whole character, so the ranges on either side both hold its bytes.
bool InsideOneCharacter(const QString& shown, qsizetype position)
{
    if (position <= 0 || position >= shown.size()) {
        return false;
    }
    if (shown[position - 1].isHighSurrogate() && shown[position].isLowSurrogate()) {
        return true;
    }
    static const QRegularExpression mark(QStringLiteral("^<U\\+[0-9A-F]{4,6}>$"));
    const qsizetype open = shown.lastIndexOf(u'<', position - 1);
    const qsizetype close = shown.indexOf(u'>', position);
    return open >= 0 && close >= 0 && mark.match(shown.mid(open, close - open + 1)).hasMatch();
}

// Whether the reply is the three ranges side by side, where a range may begin
// with the bytes of a character that the range before it ends with, if the
// boundary between them falls inside that character.
bool Rejoins(const std::string& reply, const std::string& head, const std::string& middle, const std::string& tail,
             bool headShares, bool tailShares)
{
    constexpr std::size_t kLongestCharacter = 4;
    for (std::size_t k1 = 0; k1 <= (headShares ? kLongestCharacter : 0) && k1 <= middle.size(); ++k1) {
        if (!head.ends_with(middle.substr(0, k1))) {
            continue;
        }
        const std::string front = head + middle.substr(k1);
        for (std::size_t k2 = 0; k2 <= (tailShares ? kLongestCharacter : 0) && k2 <= tail.size(); ++k2) {
            if (front.ends_with(tail.substr(0, k2)) && front + tail.substr(k2) == reply) {
                return true;
            }
        }
    }
    return false;
}

struct Stream {
    std::string rest;
    LONG chunk;
};

// Hands out the reply in chunks of the input's choosing, as the session's
// callback does with whatever the view asks for.
DWORD StreamChunks(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb)
{
    auto* stream = reinterpret_cast<Stream*>(cookie);
    const LONG n = std::min<LONG>({cb, stream->chunk, static_cast<LONG>(stream->rest.size())});
    std::copy_n(stream->rest.data(), n, buffer);
    stream->rest.erase(0, static_cast<std::size_t>(n));
    *pcb = n;
    return 0;
}

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "result view: %s\n", what);
        std::abort();
    }
}

// Runs its check while the dialog's controls exist and ends before the
// dialog would show.
class RoundTripDialog : public CDialog {
public:
    RoundTripDialog(std::string reply, std::string charset, LONG chunk, int selStart, int selEnd)
        : CDialog(1),
          m_reply(std::move(reply)),
          m_charset(std::move(charset)),
          m_chunk(chunk),
          m_selStart(selStart),
          m_selEnd(selEnd)
    {
    }

    BOOL OnInitDialog() override
    {
        CRichEditCtrl view;
        view.Attach(GetDlgItem(kViewId)->Widget(), kViewId, this);
        Check(view);
        EndDialog(IDOK);
        return FALSE;
    }

private:
    CString Selection(CRichEditCtrl& view, LONG start, LONG end)
    {
        view.SetSel(start, end);
        return view.GetSelText();
    }

    void Check(CRichEditCtrl& view)
    {
        Stream stream{m_reply, m_chunk};
        EDITSTREAM editStream{reinterpret_cast<DWORD_PTR>(&stream), 0, StreamChunks};
        const ReplyCharset charset = [this] { return m_charset; };
        Require(view.StreamIn(SF_TEXT, editStream, charset, kReplyLimit) == static_cast<LONG>(m_reply.size()),
                "the view took a different count");

        CString whole;
        view.GetWindowText(whole);
        Require(whole.Bytes() == m_reply, "the whole text came back changed");
        Require(Selection(view, 0, -1).Bytes() == m_reply, "selecting everything gave other bytes");

        // Whatever the reply holds, the view breaks lines only where it has line
        // breaks and shows its characters in the order of its bytes.
        const auto* widget = static_cast<QPlainTextEdit*>(view.Widget());
        Require(widget->document()->blockCount() == LineBreaks(m_reply) + 1, "lines break where the reply has none");
        const QString shownText = widget->toPlainText();
        Require(!ReordersText(shownText), "the shown text can reorder itself");
        const int shown = widget->document()->characterCount() - 1;
        const LONG a = std::min(m_selStart, m_selEnd) % (shown + 1);
        const LONG b = std::max<LONG>(a, std::max(m_selStart, m_selEnd) % (shown + 1));
        const CString head = Selection(view, 0, a);
        const CString middle = Selection(view, a, b);
        const CString tail = Selection(view, b, -1);
        Require(Rejoins(m_reply, head.Bytes(), middle.Bytes(), tail.Bytes(), InsideOneCharacter(shownText, a),
                        InsideOneCharacter(shownText, b)),
                "three selections side by side are not the reply");
    }

    std::string m_reply;
    std::string m_charset;
    LONG m_chunk;
    int m_selStart;
    int m_selEnd;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Headless by nature: the view never needs a display.
    static int argc = 3;
    static char name[] = "result_view_fuzz";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication application(argc, argv);
    AfxSetResourceModule(&kModule);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) {
        return 0;
    }
    std::string reply(reinterpret_cast<const char*>(data), size - 4);
    // The session hands the view the reply up to its first NUL byte.
    reply.resize(std::min(reply.size(), reply.find('\0')));
    const std::span<const BuiltInCharset> table = BuiltInCharsets();
    const std::size_t row = data[size - 4] % (table.size() + 1);
    std::string charset = row < table.size() ? table[row].charset : "";
    const LONG chunk = data[size - 3] + 1;
    RoundTripDialog dialog(std::move(reply), std::move(charset), chunk, data[size - 2] * 64, data[size - 1] * 64);
    dialog.DoModal();
    return 0;
}
