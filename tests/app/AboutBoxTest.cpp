/*
 * Tests the about box, opened from the main window and on its own. The parameterized test clicks
 * the main window's button and, while the box is modal, checks it and closes it by button, Enter
 * or Escape. The other test runs a CAboutDlg directly and checks the value it ends with.
 */
#include "tests/app/AppFixture.h"

#include "app/AboutDlg.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

enum class Way { OkButton, Enter, Escape };

// GoogleTest finds this overload by the type of its argument; PrintToString below uses it to name
// the test instances.
void PrintTo(Way way, std::ostream* out)
{
    switch (way) {
    case Way::OkButton: *out << "OkButton"; break;
    case Way::Enter: *out << "Enter"; break;
    case Way::Escape: *out << "Escape"; break;
    }
}

class AboutBoxTest : public MainDialogTest, public testing::WithParamInterface<Way> {};

TEST_P(AboutBoxTest, OpensAboveTheMainWindowAndCloses)
{
    // Both flags are checked after Run, because a failed ASSERT leaves just the inner lambda, and
    // a lambda that never ran would fail nothing by itself.
    bool sawBox = false;
    bool closed = false;
    Run([&] {
        // Has to be set up before the click, which opens the box.
        testsupport::WhenNextModalRuns([&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            sawBox = true;
            auto* account = box->findChild<QLineEdit*>();
            ASSERT_NE(account, nullptr);
            EXPECT_TRUE(account->isReadOnly());
            EXPECT_EQ(account->text(), VANTREL_DONATION_ACCOUNT);
            EXPECT_EQ(box->focusWidget(), account);
            EXPECT_EQ(box->parentWidget(), m_dlg.Widget());
            switch (GetParam()) {
            case Way::OkButton: QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); break;
            case Way::Enter: QTest::keyClick(account, Qt::Key_Return); break;
            case Way::Escape: QTest::keyClick(account, Qt::Key_Escape); break;
            }
            closed = !box->isVisible();
        });
        QTest::mouseClick(Control(m_dlg, IDC_ABOUT), Qt::LeftButton);
        // The key or click that closed the box must not have closed the main window or changed its
        // timeout field.
        EXPECT_TRUE(m_dlg.Widget()->isVisible());
        EXPECT_EQ(Text(IDC_TIMEOUT), CString("20"));
    });
    EXPECT_TRUE(sawBox);
    EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxTest, testing::Values(Way::OkButton, Way::Enter, Way::Escape),
                         [](const auto& info) { return testing::PrintToString(info.param); });

TEST_F(MainDialogTest, AboutOkButtonEndsTheBoxWithZero)
{
    CAboutDlg about;
    // Starts at a value other than the expected 0, so the check below proves that a result was
    // stored.
    int result = -1;
    Run([&] {
        result = testsupport::RunModal(about, [&] { QTest::mouseClick(about.m_btnOk.Widget(), Qt::LeftButton); });
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
