#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QTimer>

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
    auto* rest = reinterpret_cast<std::string*>(cookie);
    const LONG n = std::min<LONG>({cb, 3, static_cast<LONG>(rest->size())});
    std::copy_n(rest->data(), n, buffer);
    rest->erase(0, static_cast<size_t>(n));
    *pcb = n;
    return 0;
}

class ControlsTest : public testing::Test {
protected:
    ControlsTest() : m_dialog(1) { AfxSetResourceModule(&kModule); }
    ~ControlsTest() override { AfxSetResourceModule(nullptr); }

    void Run(const std::function<void()>& steps)
    {
        QTimer::singleShot(0, [&] {
            m_view.Attach(m_dialog.GetDlgItem(kViewId)->Widget(), kViewId, &m_dialog);
            m_field.Attach(m_dialog.GetDlgItem(kFieldId)->Widget(), kFieldId, &m_dialog);
            steps();
            m_dialog.EndDialog(0);
        });
        m_dialog.DoModal();
    }
    CString StreamIn(const std::string& bytes)
    {
        std::string rest = bytes;
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rest), 0, StreamSmallChunks};
        m_view.StreamIn(SF_TEXT, stream);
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
    QString shown;
};

void PrintTo(const RoundTrip& c, std::ostream* out)
{
    *out << c.name;
}

class ResultViewTextTest : public ControlsTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(ResultViewTextTest, BytesComeBackAsTheyWentIn)
{
    const RoundTrip& c = GetParam();
    Run([&] {
        EXPECT_EQ(StreamIn(c.bytes).Bytes(), c.bytes);
        EXPECT_EQ(static_cast<QPlainTextEdit*>(m_view.Widget())->toPlainText(), c.shown);
        m_view.SetSel(0, -1);
        EXPECT_EQ(m_view.GetSelText().Bytes(), c.bytes);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ResultViewTextTest,
    testing::Values(RoundTrip{"Ascii", "Domain: example.com\r\nStatus: ok\r\n", "Domain: example.com\nStatus: ok\n"},
                    RoundTrip{"Utf8", "Name: M\xC3\xBCller\n", QString::fromUtf8("Name: M\xC3\xBCller\n")},
                    RoundTrip{"Latin1", "Name: M\xFCller\r", QString::fromLatin1("Name: M\xFCller\n")},
                    RoundTrip{"ByteOrderMark", "\xEF\xBB\xBFok", QChar(0xFEFF) + QStringLiteral("ok")},
                    RoundTrip{"Markup", "<b>bold</b>", "<b>bold</b>"},
                    // A reply cut off inside its last character stays UTF-8; the cut bytes show one by one.
                    RoundTrip{"Utf8CutInItsLastCharacter", "M\xC3\xBCller \xE2\x82",
                              QString::fromUtf8("M\xC3\xBCller ") + QString::fromLatin1("\xE2\x82")},
                    RoundTrip{"Latin1EndingInALeadByte", "caf\xE9", QString::fromLatin1("caf\xE9")},
                    // E0 80 begins no well-formed character: the whole reply is Latin-1.
                    RoundTrip{"EndingInAnIllFormedStart", "caf\xC3\xA9 \xE0\x80",
                              QString::fromLatin1("caf\xC3\xA9 \xE0\x80")},
                    RoundTrip{"BidiControlsShowAsMarks", "a\xE2\x80\xAE" "b\xE2\x80\xAC" "c\xE2\x81\xA7" "d\xE2\x81\xA9",
                              "a<U+202E>b<U+202C>c<U+2067>d<U+2069>"},
                    RoundTrip{"SeparatorsShowAsMarks", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91",
                              "a<U+2028>b<U+2029>c<U+FDD0>d<U+FDD1>"},
                    RoundTrip{"MarkTextFromTheServer", "<U+202E>", "<U+202E>"},
                    RoundTrip{"BidiMarksShowAsTheyAre", "\xE2\x80\x8F" "abc", QChar(0x200F) + QStringLiteral("abc")}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, MarkedCharactersNeitherBreakNorReorderTheLine)
{
    Run([&] {
        StreamIn("abc\xE2\x80\xAE" "def\xE2\x81\xA7" "ghi\xE2\x80\xA8" "jkl\xEF\xB7\x90" "mno");
        auto* view = static_cast<QPlainTextEdit*>(m_view.Widget());
        ASSERT_EQ(view->document()->blockCount(), 1);
        const QTextLayout* layout = view->document()->firstBlock().layout();
        ASSERT_EQ(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        for (int position = 1; position < line.textLength(); ++position) {
            EXPECT_LT(line.cursorToX(position - 1), line.cursorToX(position)) << position;
        }
    });
}

TEST_F(ControlsTest, SelectionIntoACutCharacterKeepsItsBytes)
{
    Run([&] {
        StreamIn("\xC3\xBC\xC3\xBC\xE2\x82");
        m_view.SetSel(1, 3);
        EXPECT_EQ(m_view.GetSelText().Bytes(), "\xC3\xBC\xE2");
    });
}

TEST_F(ControlsTest, SelectionOverALineBreakKeepsBothItsBytes)
{
    Run([&] {
        StreamIn("ab\r\ncd");
        m_view.SetSel(1, 4);
        EXPECT_EQ(m_view.GetSelText().Bytes(), "b\r\nc");
    });
}

TEST_F(ControlsTest, PastedTextKeepsItsFirstLineOnly)
{
    Run([&] {
        auto* field = static_cast<QLineEdit*>(m_field.Widget());
        field->setText("XYZ");
        field->setCursorPosition(2);
        QGuiApplication::clipboard()->setText("abc\r\ndef");
        field->paste();
        EXPECT_EQ(field->text(), "XYabcZ");
        EXPECT_EQ(field->cursorPosition(), 5);
    });
}

TEST_F(ControlsTest, LimitTextStopsTyping)
{
    Run([&] {
        m_field.LimitText(3);
        QTest::keyClicks(m_field.Widget(), "abcdef");
        CString text;
        m_field.GetWindowText(text);
        EXPECT_EQ(text, CString("abc"));
        EXPECT_EQ(m_field.GetLimitText(), 3u);
    });
}

}  // namespace
