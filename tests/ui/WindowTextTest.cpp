/*
 * Checks that text set through the window calls reaches the Qt widget and comes back as the same
 * bytes. The fixture registers a small resource module whose template 1 lays out the controls, and
 * the steps run with the dialog modal and find each control by its ID. The template, its item IDs
 * and the test parameters therefore have to change together.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/DialogRun.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DialogItemTemplate kItems[] = {
    {10, "BUTTON", "Push", kChild | BS_PUSHBUTTON, 4, 4, 40, 12},
    {11, "BUTTON", "Check", kChild | BS_AUTOCHECKBOX, 4, 18, 40, 10},
    {12, "BUTTON", "Radio", kChild | BS_AUTORADIOBUTTON | BS_LEFTTEXT, 4, 30, 40, 10},
    {13, "BUTTON", "Frame", kChild | BS_GROUPBOX, 50, 4, 60, 40},
    {14, "STATIC", "Label", kChild | SS_LEFT, 4, 44, 40, 8},
    {15, "STATIC", "", kChild | SS_LEFT, 4, 54, 40, 8, "Count:"},
    {16, "EDIT", "", kChild | WS_BORDER, 4, 64, 60, 14},
    {17, "RICHEDIT", "", kChild | WS_BORDER | ES_MULTILINE | ES_READONLY, 70, 50, 60, 30},
    {18, "LISTBOX", "", kChild | WS_BORDER, 4, 80, 60, 20},
};
constexpr DialogTemplate kTemplates[] = {
    {1, "Texts", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 140, 110, "MS Sans Serif", 8, kItems},
};
constexpr ResourceModule kModule{kTemplates, {}, {}, {}};

class WindowTextTest : public testing::Test {
protected:
    // The dialog member is built before this body registers the module, so the template has to be
    // available only by the time Run starts. The destructor body likewise withdraws the module
    // before the dialog is destroyed.
    WindowTextTest() : m_dialog(1) { AfxSetResourceModule(&kModule); }
    ~WindowTextTest() override { AfxSetResourceModule(nullptr); }

    void Run(const std::function<void()>& steps) { testsupport::RunModal(m_dialog, steps); }

    CDialog m_dialog;
};

// Each kind of window, by the ID it has (0: the dialog itself), and the widget
// property that shows its text.
struct Holder {
    const char* name;
    int id;
    // A Qt property name. A misspelt one yields an empty string, which fails the comparison.
    const char* shownBy;
};

void PrintTo(const Holder& c, std::ostream* out) { *out << c.name; }

class WindowTextHolderTest : public WindowTextTest, public testing::WithParamInterface<Holder> {};

TEST_P(WindowTextHolderTest, TextGoesInAndComesBackAsTheSameBytes)
{
    const Holder& c = GetParam();
    // 12 bytes but 11 characters, so the length check tells a byte count from a character count.
    // The single & must stay single in the widget's property too, although Qt reads it as a
    // shortcut mark in button texts.
    const std::string bytes = "M\xC3\xBCller & Co";
    Run([&] {
        CWnd* window = c.id == 0 ? &m_dialog : m_dialog.GetDlgItem(c.id);
        window->SetWindowText(CString(bytes));
        CString text;
        window->GetWindowText(text);
        EXPECT_EQ(text.Bytes(), bytes);
        EXPECT_EQ(window->GetWindowTextLength(), static_cast<int>(bytes.size()));
        EXPECT_EQ(window->Widget()->property(c.shownBy).toString(), QString::fromUtf8("M\xC3\xBCller & Co"));
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextHolderTest,
                         testing::Values(Holder{"DialogCaption", 0, "windowTitle"}, Holder{"PushButton", 10, "text"},
                                         Holder{"CheckBox", 11, "text"}, Holder{"RadioButton", 12, "text"},
                                         Holder{"GroupFrame", 13, "title"}, Holder{"Label", 14, "text"},
                                         Holder{"ValueLabel", 15, "text"}, Holder{"Field", 16, "text"},
                                         Holder{"ResultView", 17, "plainText"}),
                         [](const testing::TestParamInfo<Holder>& info) { return std::string(info.param.name); });

TEST_F(WindowTextTest, AListBoxHoldsNoWindowText)
{
    Run([&] {
        CWnd* list = m_dialog.GetDlgItem(18);
        list->SetWindowText("ignored");
        // Starts filled so that the test passes only if the call empties it.
        CString text("before");
        list->GetWindowText(text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(list->GetWindowTextLength(), 0);
    });
}

TEST_F(WindowTextTest, TemplateTextsShowAsWritten)
{
    Run([&] {
        // One string serves all three reads, so each call must replace what the last one left.
        CString text;
        m_dialog.GetWindowText(text);
        EXPECT_EQ(text.Bytes(), "Texts");
        m_dialog.GetDlgItem(13)->GetWindowText(text);
        EXPECT_EQ(text.Bytes(), "Frame");
        m_dialog.GetDlgItem(14)->GetWindowText(text);
        EXPECT_EQ(text.Bytes(), "Label");
    });
}

}  // namespace
