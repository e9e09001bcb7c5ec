/*
 * Drives a result view and a one-line field inside a running modal dialog and checks that what
 * goes in comes out as it should. For the view, bytes are streamed or shown by pieces, then
 * compared with the text on screen, the bytes read back, the selection, the clipboard and the
 * character formats. For the field, text is typed or pasted against a limit. Every test works
 * through Run, which attaches both wrappers to the dialog's widgets before the steps use them.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MarkLook.h"
#include "platform/ui/Resources.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/DialogRun.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFieldId = 10;
constexpr int kViewId = 20;

constexpr DialogItemTemplate kItems[] = {
    {kFieldId, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 4, 80, 14},
    {kViewId, "RICHEDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY, 4, 24, 120, 60},
};
constexpr DialogTemplate kTemplates[] = {
    {1, "Controls", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 130, 90, "MS Sans Serif", 8, kItems},
};
constexpr ResourceModule kModule{kTemplates, {}, {}, {}};

// Streams the cookie's bytes in chunks of at most 3, to cross the view's own chunking.
DWORD StreamSmallChunks(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb)
{
    // The cookie points to the caller's string. What has been handed over is erased from its
    // front, so the string itself is the read position.
    auto* rest = reinterpret_cast<std::string*>(cookie);
    // With 7 bytes left and ample room, successive calls give 3, 3 and 1; after that n is 0, which
    // marks the end of the data.
    const LONG n = std::min<LONG>({cb, 3, static_cast<LONG>(rest->size())});
    std::copy_n(rest->data(), n, buffer);
    rest->erase(0, static_cast<size_t>(n));
    *pcb = n;
    // By the rich edit convention 0 means no error; the end is told by the count, not by this
    // value.
    return 0;
}

class ControlsTest : public testing::Test {
protected:
    // The module is set after the dialog member is constructed but before Run shows it, which is
    // when the template has to be found.
    ControlsTest() : m_dialog(1) { AfxSetResourceModule(&kModule); }
    ~ControlsTest() override { AfxSetResourceModule(nullptr); }

    // The wrappers are attached once the dialog is running, so m_view and m_field may be used only
    // inside the steps.
    void Run(const std::function<void()>& steps)
    {
        testsupport::RunModal(m_dialog, [&] {
            m_view.Attach(m_dialog.GetDlgItem(kViewId)->Widget(), kViewId, &m_dialog);
            m_field.Attach(m_dialog.GetDlgItem(kFieldId)->Widget(), kFieldId, &m_dialog);
            steps();
        });
    }
    // Returns the text read back from the view, so that a caller can compare it with the bytes it
    // sent. A limit of 0 means the reply was read without one.
    CString StreamIn(const std::string& bytes, LONG replyLimit = 0)
    {
        // The callback eats its string, so it gets a copy, which has to live until the stream call
        // returns.
        std::string rest = bytes;
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rest), 0, StreamSmallChunks};
        m_view.StreamIn(SF_TEXT, stream, {}, replyLimit);
        CString text;
        m_view.GetWindowText(text);
        return text;
    }

    CDialog m_dialog;
    CRichEditCtrl m_view;
    CEdit m_field;
};

struct RoundTrip {
    const char* name;
    std::string bytes;
    // What the widget holds: each line break as one \n, and each marked character written out,
    // such as <U+202E>.
    QString shown;
    LONG replyLimit = 0;  // the most bytes the reply was read with
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

// ControlsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ResultViewTextTest : public ControlsTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(ResultViewTextTest, BytesComeBackAsTheyWentIn)
{
    const RoundTrip& c = GetParam();
    Run([&] {
        EXPECT_EQ(StreamIn(c.bytes, c.replyLimit).Bytes(), c.bytes);
        EXPECT_EQ(static_cast<QPlainTextEdit*>(m_view.Widget())->toPlainText(), c.shown);
        // 0 to -1 selects everything. The selection is then turned from shown positions back into
        // bytes, so a mark of eight positions has to give the two or three bytes of its character.
        m_view.SetSel(0, -1);
        EXPECT_EQ(m_view.GetSelText().Bytes(), c.bytes);
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ResultViewTextTest,
    testing::Values(RoundTrip{"Ascii", "Domain: example.com\r\nStatus: ok\r\n", "Domain: example.com\nStatus: ok\n"},
                    RoundTrip{"Utf8", "Name: M\xC3\xBCller\n", QString::fromUtf8("Name: M\xC3\xBCller\n")},
                    // Not UTF-8: windows-1252, whose bytes 80 to 9F are quotes, dashes and letters.
                    RoundTrip{"Windows1252", "Name: \x93M\xFCller\x94 \x96 \x80\r",
                              QString::fromUtf8("Name: \xE2\x80\x9CM\xC3\xBCller\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC\n")},
                    RoundTrip{"ByteOrderMark", "\xEF\xBB\xBFok", QChar(0xFEFF) + QStringLiteral("ok")},
                    RoundTrip{"Markup", "<b>bold</b>", "<b>bold</b>"},
                    // A reply that its limit cut off inside its last character stays UTF-8; the cut
                    // bytes show one by one.
                    RoundTrip{"Utf8CutInItsLastCharacter", "M\xC3\xBCller \xE2\x82",
                              QString::fromUtf8("M\xC3\xBCller \xC3\xA2\xE2\x80\x9A"), 10},
                    RoundTrip{"Windows1252EndingInALeadByte", "caf\xE9", QString::fromLatin1("caf\xE9")},
                    // E0 80 begins no well-formed character: the whole reply is windows-1252.
                    RoundTrip{"EndingInAnIllFormedStart", "caf\xC3\xA9 \xE0\x80",
                              QString::fromUtf8("caf\xC3\x83\xC2\xA9 \xC3\xA0\xE2\x82\xAC")},
                    // The C1 controls, NEL among them, show as marks, from UTF-8 and from
                    // the five bytes windows-1252 leaves unassigned.
                    RoundTrip{"C1ControlsShowAsMarks", "a\xC2\x85" "b\xC2\x80" "c\xC2\x9F" "d",
                              "a<U+0085>b<U+0080>c<U+009F>d"},
                    RoundTrip{"UnassignedWindows1252BytesShowAsMarks", "\x81\x8D\x8F\x90\x9D\xE9",
                              QString::fromUtf8("<U+0081><U+008D><U+008F><U+0090><U+009D>\xC3\xA9")},
                    RoundTrip{"BidiControlsShowAsMarks", "a\xE2\x80\xAE" "b\xE2\x80\xAC" "c\xE2\x81\xA7" "d\xE2\x81\xA9",
                              "a<U+202E>b<U+202C>c<U+2067>d<U+2069>"},
                    RoundTrip{"SeparatorsShowAsMarks", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91",
                              "a<U+2028>b<U+2029>c<U+FDD0>d<U+FDD1>"},
                    RoundTrip{"MarkTextFromTheServer", "<U+202E>", "<U+202E>"},
                    RoundTrip{"BidiMarksShowAsTheyAre", "\xE2\x80\x8F" "abc", QChar(0x200F) + QStringLiteral("abc")}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ControlsTest, MarkedCharactersNeitherBreakNorReorderTheLine)
{
    Run([&] {
        StreamIn(
            "abc\xE2\x80\xAE"
            "def\xE2\x81\xA7"
            "ghi\xE2\x80\xA8"
            "jkl\xEF\xB7\x90"
            "mno");
        auto* view = static_cast<QPlainTextEdit*>(m_view.Widget());
        // Blocks and lines are both counted, because U+2028 breaks a line without beginning a new
        // block.
        ASSERT_EQ(view->document()->blockCount(), 1);
        const QTextLayout* layout = view->document()->firstBlock().layout();
        ASSERT_EQ(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        // If x grows with every position, the letters stand from left to right in the order they
        // were sent. An override such as U+202E taking effect would make x fall within the run
        // after it.
        for (int position = 1; position < line.textLength(); ++position) {
            EXPECT_LT(line.cursorToX(position - 1), line.cursorToX(position)) << position;
        }
    });
}

// The marks are coloured in the document itself, and a selection, which sets
// its own colours over both, still leaves them unlike the same letters sent
// by the server.
TEST_F(ControlsTest, MarksStandApartFromTheSameLettersSentByTheServer)
{
    Run([&] {
        StreamIn("<U+202E>\xE2\x80\xAE");
        auto* view = static_cast<QPlainTextEdit*>(m_view.Widget());
        // No extra selections may be in use, and the cursor stays at the start after a stream.
        EXPECT_TRUE(view->extraSelections().isEmpty());
        EXPECT_EQ(view->textCursor().position(), 0);
        // charFormat() describes the character before the cursor, so the cursor is put one past
        // the position asked for.
        const auto formatAt = [&](int position) {
            QTextCursor cursor(view->document());
            cursor.setPosition(position + 1);
            return cursor.charFormat();
        };
        // The letters sent by the server take positions 0 to 7 and the mark 8 to 15, so 3 and 11
        // are the same "2" in each.
        const QTextCharFormat sent = formatAt(3);
        const QTextCharFormat mark = formatAt(11);
        EXPECT_EQ(mark, MarkFormat(view->palette()));
        EXPECT_NE(sent.foreground(), mark.foreground());
        QTextCharFormat selected;
        selected.setBackground(view->palette().brush(QPalette::Highlight));
        selected.setForeground(view->palette().brush(QPalette::HighlightedText));
        // Merging lets the selection's foreground and background win on both sides, so a
        // difference that remains must lie in some other property of the mark's format.
        QTextCharFormat sentSelected = sent;
        sentSelected.merge(selected);
        QTextCharFormat markSelected = mark;
        markSelected.merge(selected);
        EXPECT_NE(sentSelected, markSelected);
        // The format covers the mark to its last position.
        EXPECT_EQ(formatAt(16 - 1), mark);
        // The new text takes the place of the old, whose last character was part of a mark. Its
        // format must not carry over to what comes next.
        StreamIn("plain");
        EXPECT_EQ(formatAt(2).underlineStyle(), QTextCharFormat::NoUnderline);
        EXPECT_NE(formatAt(2).foreground(), mark.foreground());
    });
}

// An empty result view is disabled, and a reply goes in before the view is
// enabled again: its marks still have the colours of an active view.
TEST_F(ControlsTest, MarksOfAReplyIntoADisabledViewReadWhenItIsEnabled)
{
    Run([&] {
        auto* view = static_cast<QPlainTextEdit*>(m_view.Widget());
        // The order matters: the marks get their format while the view is disabled, and the colour
        // is read only after it is enabled again.
        m_view.EnableWindow(FALSE);
        StreamIn("\xE2\x80\xAE");
        m_view.EnableWindow(TRUE);
        QTextCursor cursor(view->document());
        cursor.setPosition(1);
        const QColor mark = cursor.charFormat().foreground().color();
        // The group is named so that the background is that of an active view, whatever state the
        // widget is in at this moment.
        EXPECT_GE(ContrastRatio(mark, view->palette().color(QPalette::Active, QPalette::Base)), 4.5);
    });
}

TEST_F(ControlsTest, CopyGivesTheCharactersThatCame)
{
    Run([&] {
        StreamIn(
            "a\xE2\x80\xAE"
            "b\r\nc\rd\xE2\x80\xA8\xC2\x85");
        m_view.SetSel(0, -1);
        // Copying goes through the widget's own clipboard path, not through GetSelText, so it is
        // checked separately.
        static_cast<QPlainTextEdit*>(m_view.Widget())->copy();
        // The CR LF and the lone CR each arrive as one \n, while the three marks turn back into
        // the characters they stand for.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\xE2\x80\xAE"
                                                                          "b\nc\nd\xE2\x80\xA8\xC2\x85"));
    });
}

// A reply that reached its limit of six bytes, cut inside its last character.
TEST_F(ControlsTest, SelectionIntoACutCharacterKeepsItsBytes)
{
    Run([&] {
        StreamIn("\xC3\xBC\xC3\xBC\xE2\x82", 6);
        // The two letters take positions 0 and 1, and the cut bytes E2 and 82 take 2 and 3 as
        // characters of their own. So 1 to 3 is the second letter and E2 without 82.
        m_view.SetSel(1, 3);
        EXPECT_EQ(m_view.GetSelText().Bytes(), "\xC3\xBC\xE2");
    });
}

TEST_F(ControlsTest, SelectionOverALineBreakKeepsBothItsBytes)
{
    Run([&] {
        StreamIn("ab\r\ncd");
        // The view holds "ab\ncd", so 1 to 4 covers b, the break and c. The break is one position
        // but gives back both CR and LF.
        m_view.SetSel(1, 4);
        EXPECT_EQ(m_view.GetSelText().Bytes(), "b\r\nc");
    });
}

TEST_F(ControlsTest, PastedTextKeepsItsFirstLineOnly)
{
    Run([&] {
        auto* field = static_cast<QLineEdit*>(m_field.Widget());
        field->setText("XYZ");
        // The cursor stands between Y and Z. The three letters of the first line go in there and
        // move it from 2 to 5; no limit is set, so the line break alone drops "def".
        field->setCursorPosition(2);
        QGuiApplication::clipboard()->setText("abc\r\ndef");
        field->paste();
        EXPECT_EQ(field->text(), "XYabcZ");
        EXPECT_EQ(field->cursorPosition(), 5);
    });
}

// Types each character as a key of its own, the way a keyboard delivers them.
void TypeCharacters(QWidget* field, const QString& text)
{
    // Going by code points keeps a surrogate pair in one key event; going by QChar would send an
    // emoji as two halves.
    for (char32_t character : text.toUcs4()) {
        // The key code is unknown on purpose: the text carried by the event is what gets entered.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

enum class Entry { Typed, Pasted };

struct LimitCase {
    const char* name;
    const char* before;  // UTF-8
    // Equal values select nothing and just place the cursor there.
    int from, to;        // the selection the entry replaces, in UTF-16 units
    Entry entry;
    QString entered;
    std::string after;  // UTF-8
    // Counted in UTF-16 units, unlike the limit: "abc" and an emoji are four characters, but the
    // cursor ends at 5.
    int cursorAfter;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class FieldLimitTest : public ControlsTest, public testing::WithParamInterface<LimitCase> {};

// The limit counts characters, and an entry goes in only as far as whole
// characters fit: the field never holds half of one.
TEST_P(FieldLimitTest, TakesOnlyTheWholeCharactersThatFit)
{
    const LimitCase& c = GetParam();
    Run([&] {
        // Four emoji fill the field although they take eight UTF-16 units. A flag is two code
        // points that belong together, so when it is pasted with one place left, none of it goes
        // in.
        m_field.LimitText(4);
        auto* field = static_cast<QLineEdit*>(m_field.Widget());
        field->setText(QString::fromUtf8(c.before));
        // The selection is set after the text, since setText() drops any selection and moves the
        // cursor to the end.
        field->setSelection(c.from, c.to - c.from);
        if (c.entry == Entry::Typed) {
            TypeCharacters(field, c.entered);
        } else {
            QGuiApplication::clipboard()->setText(c.entered);
            field->paste();
        }
        CString text;
        m_field.GetWindowText(text);
        EXPECT_EQ(text.Bytes(), c.after);
        EXPECT_EQ(field->cursorPosition(), c.cursorAfter);
    });
}

const std::string kGrinningBytes = "\xF0\x9F\x98\x80";
// Built from the constant above, so it must stay below it: within a file such objects are
// initialised in the order they are defined.
const QString kGrinning = QString::fromStdString(kGrinningBytes);
// Two regional indicators, U+1F1E9 and U+1F1EA, which together make one flag.
const QString kGermanFlag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
// U+0301 joins the letter before it. Typed as a key of its own it needs a place of its own, so
// "ab", "e" and the accent fill a limit of four.
const QString kCombiningAcute = QString::fromUtf8("\xCC\x81");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Entries, FieldLimitTest,
    testing::Values(LimitCase{"EmojiTypedIntoTheLastPlace", "abc", 3, 3, Entry::Typed, kGrinning, "abc" + kGrinningBytes, 5},
                    LimitCase{"EmojiTypedIntoAFullField", "abcd", 4, 4, Entry::Typed, kGrinning, "abcd", 4},
                    LimitCase{"EmojiPastedIntoTheLastPlace", "abc", 3, 3, Entry::Pasted, kGrinning.repeated(2),
                              "abc" + kGrinningBytes, 5},
                    LimitCase{"EmojiFillTheField", "", 0, 0, Entry::Typed, kGrinning.repeated(5),
                              kGrinning.repeated(4).toStdString(), 8},
                    LimitCase{"FlagPastedIntoTheLastPlace", "abc", 3, 3, Entry::Pasted, kGermanFlag, "abc", 3},
                    LimitCase{"LetterAndMarkPastedIntoTheLastPlace", "abc", 3, 3, Entry::Pasted, "e" + kCombiningAcute, "abc", 3},
                    LimitCase{"MarkTypedAfterItsLetter", "ab", 2, 2, Entry::Typed, "e" + kCombiningAcute, "abe\xCC\x81", 4},
                    LimitCase{"PastedIntoTheMiddle", "ad", 1, 1, Entry::Pasted, "bc" + kGrinning + "x", "abcd", 3},
                    LimitCase{"LongPaste", "", 0, 0, Entry::Pasted, QString(100000, 'x'), "xxxx", 4},
                    LimitCase{"PastedLinesWithEmoji", "", 0, 0, Entry::Pasted, kGrinning + "a\r\nb", kGrinningBytes + "a", 3},
                    LimitCase{"PastedNulEndsTheText", "", 0, 0, Entry::Pasted, QString("ab") + QChar(0) + "cd", "ab", 2},
                    // The replaced text ends like the entry's cut-off part: none of it comes back.
                    LimitCase{"PastedOverASelection", "x.de", 0, 4, Entry::Pasted, "ab\ncd.de", "ab", 2},
                    LimitCase{"PastedOverASelectionAtTheLimit", "a.de", 0, 4, Entry::Pasted, "bcdefg.de", "bcde", 4}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ControlsTest, LimitTextStopsTyping)
{
    Run([&] {
        m_field.LimitText(3);
        // The letters arrive one key at a time, so from the fourth on each meets a full field.
        QTest::keyClicks(m_field.Widget(), "abcdef");
        CString text;
        m_field.GetWindowText(text);
        EXPECT_EQ(text, CString("abc"));
        EXPECT_EQ(m_field.GetLimitText(), 3u);
    });
}

}  // namespace

// A text shown by pieces, the window's events handled between them, reads and
// lays out as the same text streamed in whole.
TEST_F(ControlsTest, TextShownByPiecesHoldsAsStreamedWhole)
{
    // Many short lines and then a single line of 150,000 letters, so that the text is long both in
    // blocks and within one block.
    std::string bytes;
    for (int line = 0; line < 6000; ++line) {
        bytes += "Name server: NS" + std::to_string(line) + ".EXAMPLE.NET\r\n";
    }
    bytes += std::string(150'000, 'x') + "\r\nlast line";
    Run([&] {
        auto* view = static_cast<QPlainTextEdit*>(m_view.Widget());
        // The streamed text is the yardstick: its text, block count, scroll range and selected
        // bytes are recorded before the pieces replace it.
        StreamIn(bytes);
        const QString whole = view->toPlainText();
        const int blocks = view->document()->blockCount();
        const int scrollEnd = view->verticalScrollBar()->maximum();
        // The lines take 190,890 shown positions, each break counting as one, so this range begins
        // among them and ends inside the long line.
        m_view.SetSel(100'000, 250'000);
        const std::string selected = m_view.GetSelText().Bytes();
        int breaks = 0;
        m_view.ShowText(ShownText(CString(bytes)), [&] {
            ++breaks;
            // Handling events here lets the window paint and lay out while only part of the text
            // is in place.
            QCoreApplication::processEvents();
        });
        // Without this check the test would also pass if the text had gone in at one go.
        EXPECT_GT(breaks, 1);
        // Compared inside EXPECT_TRUE so that a failure does not print hundreds of thousands of
        // characters.
        EXPECT_TRUE(view->toPlainText() == whole);
        EXPECT_EQ(view->document()->blockCount(), blocks);
        // The scroll range follows from the laid-out lines, so an equal maximum shows that the
        // layout came out the same.
        EXPECT_EQ(view->verticalScrollBar()->maximum(), scrollEnd);
        EXPECT_EQ(view->textCursor().position(), 0);
        // These are settings that filling by pieces could leave changed: the document must not
        // count as modified, centring must be off and the viewport must repaint again.
        EXPECT_FALSE(view->document()->isModified());
        EXPECT_FALSE(view->centerOnScroll());
        EXPECT_TRUE(view->viewport()->updatesEnabled());
        CString text;
        m_view.GetWindowText(text);
        EXPECT_TRUE(text.Bytes() == bytes);
        m_view.SetSel(100'000, 250'000);
        EXPECT_TRUE(m_view.GetSelText().Bytes() == selected);
    });
}

// A short text goes in at once, as a stream does.
TEST_F(ControlsTest, ShortTextShownAtOnce)
{
    Run([&] {
        int breaks = 0;
        m_view.ShowText(ShownText(CString("ab\r\ncd")), [&] { ++breaks; });
        // The callback is not called at all, so no events are handled while a short text goes in.
        EXPECT_EQ(breaks, 0);
        EXPECT_EQ(static_cast<QPlainTextEdit*>(m_view.Widget())->toPlainText(), "ab\ncd");
    });
}
