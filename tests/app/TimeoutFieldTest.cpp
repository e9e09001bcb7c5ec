/*
 * Tests how the saving exchange, UpdateData(TRUE), reads the query and timeout fields, and which
 * ways of ending the dialog run it. The exchange takes the query first and the timeout second and
 * stops at the first failure, so members after the failing one keep their old values. A failure
 * shows one message box, which the tests read from m_boxes. Enter ends the run with IDOK only if
 * the exchange succeeds, while Escape and the close box end it with IDCANCEL and no exchange.
 */
#include "tests/app/AppFixture.h"

#include "platform/ui/FieldEdit.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The timeout the dialog opens with, which a failed exchange must leave in place.
constexpr UINT kPrevious = 20;

struct TimeoutCase {
    const char* name;
    const char* field;
    bool accepted;
    // Compared only in accepted rows; rejected ones expect kPrevious.
    UINT value;
};

void PrintTo(const TimeoutCase& c, std::ostream* out) { *out << c.name; }

class TimeoutParseTest : public MainDialogTest, public testing::WithParamInterface<TimeoutCase> {};

TEST_P(TimeoutParseTest, SavingExchangeReadsTheFieldByTheRule)
{
    const TimeoutCase& c = GetParam();
    Run([&] {
        SetText(IDC_TIMEOUT, c.field);
        EXPECT_EQ(m_dlg.UpdateData(TRUE), c.accepted ? TRUE : FALSE);
        EXPECT_EQ(m_dlg.m_nTimeout, c.accepted ? c.value : kPrevious);
        if (c.accepted) {
            EXPECT_TRUE(m_boxes.shown.empty());
            // Leaves only the callback; the checks below are for rejected texts.
            return;
        }
        // An assertion that ends the callback on failure, so that shown[0] is not read from an
        // empty list.
        ASSERT_EQ(m_boxes.shown.size(), 1u);
        EXPECT_EQ(m_boxes.shown[0].text, CString("Please enter a positive integer."));
        auto* field = static_cast<QLineEdit*>(Control(m_dlg, IDC_TIMEOUT));
        EXPECT_EQ(m_dlg.Widget()->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
    });
}

// Blanks or a tab before the number, blanks after it and one plus sign are allowed, and zero
// counts as valid. A number too large for 32 bits is not refused but becomes the largest value,
// 4294967295.
INSTANTIATE_TEST_SUITE_P(Rule, TimeoutParseTest,
                         testing::Values(TimeoutCase{"Zero", "0", true, 0},
                                         TimeoutCase{"BlanksAround", " 30 ", true, 30},
                                         TimeoutCase{"LeadingTab", "\t7", true, 7}, TimeoutCase{"Plus", "+7", true, 7},
                                         TimeoutCase{"Minus", "-5", false, 0},
                                         TimeoutCase{"TrailingLetter", "30a", false, 0},
                                         TimeoutCase{"Empty", "", false, 0}, TimeoutCase{"OnlyBlanks", "   ", false, 0},
                                         TimeoutCase{"PlusAlone", "+", false, 0},
                                         TimeoutCase{"ElevenNines", "99999999999", true, 4294967295u},
                                         // Only the first 31 characters count: the letter in the 32nd is never read.
                                         TimeoutCase{"LetterPastThe31st", "20                             x", true, 20},
                                         TimeoutCase{"LetterIn31st", "20                            x", false, 0}),
                         [](const testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, QueryLongerThan64CharactersFailsTheExchangeFirst)
{
    Run([&] {
        // The field's own limit keeps typing short; a program may still set more.
        static_cast<FieldEdit*>(Control(m_dlg, IDC_QUERY))->SetCharacterLimit(100);
        // One character over the limit of 64.
        SetText(IDC_QUERY, std::string(65, 'q').c_str());
        SetText(IDC_TIMEOUT, "45");
        // Drops boxes that setting the texts may have caused, so the count below belongs to the
        // exchange alone.
        m_boxes.shown.clear();
        EXPECT_FALSE(m_dlg.UpdateData(TRUE));
        ASSERT_EQ(m_boxes.shown.size(), 1u);
        EXPECT_EQ(m_boxes.shown[0].text, CString("Please enter no more than 64 characters."));
        // 45 is a valid timeout, so the old 20 shows that the exchange stopped before reaching
        // that field.
        EXPECT_EQ(m_dlg.m_nTimeout, kPrevious);
    });
}

TEST_F(MainDialogTest, QueryLimitCountsCharactersNotTheirUnits)
{
    // Each emoji is one character but four UTF-8 bytes and two UTF-16 units. 64 of them make 256
    // bytes and 128 units, so a limit counted in either would reject the text.
    std::string emoji64;
    for (int i = 0; i < 64; ++i)
        emoji64 += "\xF0\x9F\x98\x80";
    Run([&] {
        SetText(IDC_QUERY, emoji64.c_str());
        m_boxes.shown.clear();
        EXPECT_TRUE(m_dlg.UpdateData(TRUE));
        EXPECT_TRUE(m_boxes.shown.empty());
        EXPECT_EQ(m_dlg.m_strQuery.Bytes(), emoji64);
    });
}

TEST_F(MainDialogTest, FailedExchangeKeepsTheEntriesBeforeIt)
{
    Run([&] {
        SetText(IDC_QUERY, "example.org");
        SetText(IDC_TIMEOUT, "x");
        m_boxes.shown.clear();
        // The result is not looked at here; what matters is that the query is already stored when
        // the timeout fails.
        m_dlg.UpdateData(TRUE);
        EXPECT_EQ(m_dlg.m_strQuery, CString("example.org"));
        EXPECT_EQ(m_dlg.m_nTimeout, kPrevious);
    });
}

TEST_F(MainDialogTest, EnterWithValidTimeoutEndsTheRun)
{
    const int result = Run([&] { QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_Return); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(MainDialogTest, EnterWithEmptyTimeoutKeepsTheWindowOpen)
{
    bool stillOpen = false;
    const int result = Run([&] {
        SetText(IDC_TIMEOUT, "");
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_Return);
        // Read inside the callback, because after Run the window's state would no longer tell
        // whether Enter had closed it.
        stillOpen = m_dlg.Widget()->isVisible();
        EXPECT_EQ(m_dlg.Widget()->focusWidget(), Control(m_dlg, IDC_TIMEOUT));
    });
    EXPECT_TRUE(stillOpen);
    // The run's result comes from the test's own ending, not from IDOK or IDCANCEL.
    EXPECT_EQ(result, testsupport::kEndedByTest);
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    EXPECT_EQ(m_boxes.shown[0].text, CString("Please enter a positive integer."));
    EXPECT_EQ(m_boxes.shown[0].caption, AfxGetAppName());
    EXPECT_EQ(m_boxes.shown[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_boxes.shown[0].owner, &m_dlg);
}

TEST_F(MainDialogTest, EnterOnAFocusedPushButtonPressesIt)
{
    int aboutResult = 0;
    Run([&] {
        // Set up before the key press, because the press does not return until the modal box it
        // opens has closed.
        testsupport::WhenNextModalRuns([&] {
            QWidget* box = QApplication::activeModalWidget();
            // Tells three outcomes apart: 0 if this never ran, 1 if a modal box was up, 2 if there
            // was none.
            aboutResult = box != nullptr ? 1 : 2;
            if (box != nullptr) {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        Control(m_dlg, IDC_ABOUT)->setFocus();
        QTest::keyClick(Control(m_dlg, IDC_ABOUT), Qt::Key_Return);
    });
    EXPECT_EQ(aboutResult, 1);
}

TEST_F(MainDialogTest, EscapeEndsTheRunWithoutAnExchange)
{
    const int result = Run([&] {
        // A text the exchange would reject with a box, so an empty box list afterwards shows that
        // no exchange took place.
        SetText(IDC_TIMEOUT, "-5");
        QTest::keyClick(Control(m_dlg, IDC_TIMEOUT), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(MainDialogTest, CloseBoxEndsTheRunWithoutAnExchange)
{
    const int result = Run([&] {
        // Unreadable as a timeout for the same reason as in the Escape test.
        SetText(IDC_TIMEOUT, "abc");
        m_dlg.Widget()->close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(m_boxes.shown.empty());
}

// A close request during a handler (as during a query's wait) takes effect once it returns.
TEST_F(MainDialogTest, CloseDuringAHandlerWaitsForItsEnd)
{
    bool openAfterClose = false;
    const int result = Run([&] {
        // Runs while the handler that shows the box is still active, so the close request arrives
        // in the middle of it.
        m_boxes.onShow = [&](const uiseams::MessageBoxRecord&) {
            m_dlg.Widget()->close();
            openAfterClose = m_dlg.Widget()->isVisible();
        };
        // The bad timeout goes in first, so it is already there when the change of the query is
        // handled. The test never calls UpdateData itself; the box comes from handling these
        // changes.
        SetText(IDC_TIMEOUT, "bad");
        SetText(IDC_QUERY, "q");
    });
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
