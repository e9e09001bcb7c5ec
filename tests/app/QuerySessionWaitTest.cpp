/*
 * Runs look-ups against a local WHOIS server and checks what the window does while a session waits
 * and what it leaves behind. A test gives the server a scenario, then inside Run selects a list
 * entry, points it at that server and double-clicks it. DoubleClickServer returns only once the
 * session has ended, so whatever has to happen during the wait is armed beforehand, as a timer or
 * a callback, and the expectations after it read the final state.
 */
#include "tests/app/QuerySessionFixture.h"
#include "tests/app/WaitWatch.h"

#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "tests/support/OpenSockets.h"
#include "tests/support/ProcessEventsUntil.h"

#include <QAbstractButton>
#include <QTimer>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

TEST_F(QuerySessionTest, ClickDuringTheWaitIsHandledAfterTheSession)
{
    // Three pieces of 100 bytes with pauses between them keep the session waiting well after the
    // timer below has fired.
    WhoisServer server(WhoisScenario::ReplyInPieces(testsupport::ReplyOfLength(300), 100, 40));
    Run([&] {
        SelectServer();
        PointAt(server);
        auto* tooltips = static_cast<QAbstractButton*>(Control(m_dlg, IDC_TOOLTIPS));
        const bool checkedBefore = tooltips->isChecked();
        bool clickQueued = false;
        QTimer::singleShot(10, [&] {
            QueueClick(tooltips);
            clickQueued = true;
        });
        DoubleClickServer();
        // Shows that the click was queued while DoubleClickServer was still running; without this
        // the unchanged box below would prove nothing.
        ASSERT_TRUE(clickQueued);
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("300"));
        EXPECT_EQ(tooltips->isChecked(), checkedBefore);
        // The click is held back, not lost: it takes effect as soon as the window handles events
        // again.
        EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return tooltips->isChecked() != checkedBefore; }));
    });
}

// The held look-ups are released from the window's own event loop, once a
// control that the session disabled has repainted; a look-up that blocked the
// thread would end only by the hold's time limit, with nothing painted.
TEST_F(QuerySessionTest, WindowRepaintsAndInputWaitsWhileTheNameIsLookedUp)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        SelectServer();
        PointAt(server);
        auto* tooltips = static_cast<QAbstractButton*>(Control(m_dlg, IDC_TOOLTIPS));
        const bool checkedBefore = tooltips->isChecked();
        PaintWatcher groupButton(Control(m_dlg, IDC_RAD_AZ));
        m_dlg.m_ctlResult.SetWindowText("the last reply");
        QString captionDuringLookUp;
        // Starts with a text the view never holds, so that a look-up nobody observed cannot pass
        // for an emptied view.
        CString resultDuringLookUp("nothing seen");
        bool released = false;
        netseams::HoldHostLookups(true);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The watch ticks on after the release; a second pass would overwrite the readings and
            // queue another click, which would toggle the box back.
            if (released || groupButton.paints == 0)
                return;
            captionDuringLookUp = m_dlg.Widget()->windowTitle();
            resultDuringLookUp = ResultText();
            QueueClick(tooltips);
            released = true;
            netseams::HoldHostLookups(false);
        });
        watch.start(1);
        DoubleClickServer();
        ASSERT_TRUE(released);
        EXPECT_EQ(captionDuringLookUp,
                  QString("Vantrel - Searching for ") + m_strServer.GetString() + " ...    PLEASE WAIT");
        EXPECT_EQ(resultDuringLookUp, CString(""));
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("4"));
        EXPECT_EQ(tooltips->isChecked(), checkedBefore);
        EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return tooltips->isChecked() != checkedBefore; }));
    });
}

// The last reply leaves the view while the query is on its way to a silent
// server, and before a box tells that the name is not known.
class LastReplyTest : public QuerySessionTest, public testing::WithParamInterface<bool> {};

// Both cases end in one box, but the moment to read the view differs. With a known name the timed
// reading falls into the wait for the silent server; with an unknown one the session may be over
// before that, so the reading is taken as the box appears.
TEST_P(LastReplyTest, LeavesTheViewBeforeAnythingShowsIt)
{
    const bool bNameKnown = GetParam();
    WhoisServer server(WhoisScenario::SilentServer());
    Run([&] {
        SelectServer();
        PointAt(server);
        if (!bNameKnown)
            netseams::SetHostUnknown(m_strServer.GetString());
        m_dlg.m_ctlResult.SetWindowText("the last reply");
        LaterReading meanwhile(100, [&] { return ResultText(); });
        m_boxes.onShow = [&](const uiseams::MessageBoxRecord&) {
            if (!bNameKnown)
                meanwhile.seen = ResultText();
        };
        DoubleClickServer();
        EXPECT_EQ(meanwhile.seen, CString(""));
        EXPECT_EQ(BoxTexts().size(), 1U);
    });
}

INSTANTIATE_TEST_SUITE_P(Sessions, LastReplyTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "SilentServer" : "NameNotKnown";
});

TEST_F(QuerySessionTest, AnotherTimersMessagesDoNotCancelTheExchange)
{
    netseams::SetTimerClockScale(1);
    // Pieces of 12 bytes split the reply right after "first part\r\n", so the session has to go on
    // waiting for the rest while the other timer fires.
    WhoisServer server(WhoisScenario::ReplyInPieces("first part\r\nsecond part\r\n", 12, 30));
    const UINT otherTimer = SetTimer(1);
    // SetTimer gives 0 when no timer was made, and the exchange would then run undisturbed.
    ASSERT_NE(otherTimer, 0u);
    Run([&] {
        SelectServer();
        PointAt(server);
        DoubleClickServer();
        EXPECT_TRUE(m_boxes.shown.empty());
        EXPECT_EQ(ResultText(), CString("first part\r\nsecond part\r\n"));
    });
    KillTimer(otherTimer);
}

TEST_F(QuerySessionTest, SessionsLeaveNoDescriptorOpen)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        SelectServer();
        PointAt(server);
        // Counted once the server is up, so its own sockets belong to the baseline; one descriptor
        // left per session would add 200.
        const int before = testsupport::OpenSockets();
        for (int i = 0; i < 200; ++i)
            DoubleClickServer();
        EXPECT_EQ(testsupport::OpenSockets(), before);
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("4"));
    });
}

}  // namespace
