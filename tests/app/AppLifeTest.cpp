/*
 * Checks how the application starts and ends. InitInstance is run once with socket start-up
 * failing and once with the dialog really showing, the Exit button is pressed in a forked child
 * because it ends the process, and the application name is derived from several program paths.
 */
#include "tests/app/AppFixture.h"

#include "resources/ResourceIds.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AppLifeTest : public AppFixture, public testing::Test {};

TEST_F(AppLifeTest, SocketStartFailureShowsTheBoxAndNoWindow)
{
    netseams::FailSocketStartup(true);
    EXPECT_FALSE(m_app.InitInstance());
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    EXPECT_EQ(m_boxes.shown[0].text, CString("Windows sockets initialization failed."));
    EXPECT_EQ(m_boxes.shown[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_boxes.shown[0].owner, nullptr);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(AppLifeTest, StartUpRunsTheMainDialogAsMainWindow)
{
    CWnd* mainWindow = nullptr;
    // The steps are registered first because InitInstance does not return until the dialog has
    // closed, and the Escape sent here is what closes it.
    testsupport::WhenNextModalRuns([&] {
        mainWindow = AfxGetMainWnd();
        // The focus widget can be null, in which case the key goes to the main window itself.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : mainWindow->Widget(),
                        Qt::Key_Escape);
    });
    EXPECT_FALSE(m_app.InitInstance());
    EXPECT_NE(mainWindow, nullptr);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(m_boxes.shown.empty());
}

// The Exit button ends the process at once: no exit handler runs.
TEST_F(AppLifeTest, ExitEndsTheProcessWithStatusZero)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // An ordinary exit() would run this handler and end with 3, and a dialog that merely
        // closed would reach the 4 below, so status 0 rules out both.
        std::atexit([] { _exit(3); });
        CQueryDlg dlg;
        m_app.m_pMainWnd = &dlg;
        testsupport::RunModal(dlg, [&] { QTest::mouseClick(dlg.GetDlgItem(IDC_EXIT)->Widget(), Qt::LeftButton); });
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(AppNameTest, ProgramFileNameWithoutExtensionCapitalised)
{
    EXPECT_EQ(AppNameFromProgramFile("/usr/bin/vantrel"), CString("Vantrel"));
    EXPECT_EQ(AppNameFromProgramFile("vantrel.bin"), CString("Vantrel"));
    EXPECT_EQ(AppNameFromProgramFile("build/bin/Vantrel"), CString("Vantrel"));
}

}  // namespace
