/*
 * Tests when the dialog shows tooltips: for enabled controls, while its window is active and the
 * tooltips check box is on. A help event is sent straight to a control and the result is read back
 * from QToolTip. The check box moves the tool count between 25 and 0, so tests that expect a tip
 * first activate the window and leave the box checked.
 */
#include "tests/app/AppFixture.h"

#include "resources/ResourceIds.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

class TooltipsTest : public MainDialogTest {
protected:
    // The pointer rests over the control: what tip shows, "" for none.
    QString TipAfterRestingOn(int id)
    {
        // QToolTip is shared by the whole application, so a tip left from an earlier call could be
        // taken for this control's.
        QToolTip::hideText();
        QWidget* widget = Control(m_dlg, id);
        const QPoint centre = widget->rect().center();
        QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        // Delivered directly, so no hover delay has to pass before the result is read.
        QApplication::sendEvent(widget, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    void ActivateWindow()
    {
        QApplication::setActiveWindow(m_dlg.Widget());
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.Widget()));
    }
    void ToggleTooltips() { QTest::mouseClick(Control(m_dlg, IDC_TOOLTIPS), Qt::LeftButton); }
    // Searches all descendants by object name.
    int TooltipControls() { return static_cast<int>(m_dlg.Widget()->findChildren<QObject*>("tooltip control").size()); }
};

TEST_F(TooltipsTest, StartUpShowsTipsOfEnabledControls)
{
    Run([&] {
        ActivateWindow();
        EXPECT_EQ(m_dlg.m_ToolTip.GetToolCount(), 25);
        EXPECT_EQ(TipAfterRestingOn(IDC_QUERY), "Enter a domainname,username or mailbox");
        EXPECT_EQ(TipAfterRestingOn(IDC_TOOLTIPS), "Enables/disables the tooltips");
        EXPECT_EQ(TipAfterRestingOn(IDC_TIMEOUT), "Connection - timeout (15 - 180 seconds) default=20");
    });
}

TEST_F(TooltipsTest, DisabledControlsStaticsAndFramesShowNoTip)
{
    Run([&] {
        ActivateWindow();
        for (const int id : {IDC_RAD_COM, IDC_SERVER_LIST, IDC_RESULT, IDC_BYTES_LABEL, IDC_BYTES_RECEIVED,
                             IDC_QUERY_LABEL, IDC_QUERY_FRAME, IDC_SERVER_COUNT}) {
            EXPECT_EQ(TipAfterRestingOn(id), "") << id;
        }
        // A query text enables the group buttons. IDC_RAD_COM gave no tip above and gives one now,
        // so it was its disabled state that held the tip back.
        SetText(IDC_QUERY, "x");
        EXPECT_EQ(TipAfterRestingOn(IDC_RAD_COM), "Lists servers with TLD \".com\"");
        EXPECT_EQ(TipAfterRestingOn(IDC_RAD_RDAP), "Lists RDAP servers for domains, IP addresses and AS numbers");
    });
}

TEST_F(TooltipsTest, NoTipWhileAnotherWindowIsActive)
{
    Run([&] {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_EQ(TipAfterRestingOn(IDC_QUERY), "");
    });
}

TEST_F(TooltipsTest, CheckBoxSwitchesTipsOffAndOn)
{
    Run([&] {
        ActivateWindow();
        ToggleTooltips();
        EXPECT_FALSE(m_dlg.m_chkTooltips.GetCheck());
        EXPECT_EQ(m_dlg.m_ToolTip.GetToolCount(), 0);
        EXPECT_EQ(TipAfterRestingOn(IDC_QUERY), "");
        ToggleTooltips();
        EXPECT_EQ(m_dlg.m_ToolTip.GetToolCount(), 25);
        EXPECT_EQ(TipAfterRestingOn(IDC_QUERY), "Enter a domainname,username or mailbox");
    });
}

TEST_F(TooltipsTest, ManyTogglesKeepOneControlAndAtMostAllTools)
{
    Run([&] {
        // Tips start on, so an odd number of toggles ends with them off and a count of 0; one more
        // brings back all 25.
        for (int i = 0; i < 25; ++i) {
            ToggleTooltips();
            EXPECT_LE(m_dlg.m_ToolTip.GetToolCount(), 25);
        }
        EXPECT_EQ(m_dlg.m_ToolTip.GetToolCount(), 0);
        ToggleTooltips();
        EXPECT_EQ(m_dlg.m_ToolTip.GetToolCount(), 25);
        // Switching must not leave an extra tooltip object behind each time.
        EXPECT_EQ(TooltipControls(), 1);
    });
}

}  // namespace
