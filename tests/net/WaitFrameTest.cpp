#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketLibrary.h"
#include "tests/net/PaintCounter.h"
#include "tests/support/WhoisServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A wait handles paints and the other events than input once a frame's time
// (15 ms) has passed since its thread last handled them, however short each
// wait is. The wait clock stands still during each wait and moves 5 ms after
// it, so wait k begins 5 (k - 1) ms after the first; the first counts its
// frame from its own start, since the thread was in its event loop just
// before. So a frame is due at every third wait after the first.
namespace {

constexpr int kStepMs = 5;

bool FrameDueAt(int wait) { return wait > 1 && (wait - 1) % 3 == 0; }

// Has always one posted event waiting, and counts those that were handled.
class PendingEvent : public QObject {
public:
    PendingEvent() { Post(); }

    // Whether a wait handled the waiting event since the last call; if so,
    // posts the next one.
    bool Handled()
    {
        if (!m_handled) {
            return false;
        }
        m_handled = false;
        Post();
        return true;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        m_handled = true;
        return true;
    }

private:
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    bool m_handled = false;
};

// A blocking socket that tells whether its last call waited.
class WatchedSocket : public CSocket {
public:
    bool waited = false;

protected:
    BOOL OnMessagePending() override
    {
        waited = true;
        return CSocket::OnMessagePending();
    }
};

class WaitFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(120, 80);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void TearDown() override { netseams::ResetNetSeams(); }

    // Starts a run of waits: the thread has just been in its event loop.
    void StartWaits()
    {
        QCoreApplication::processEvents();
        netseams::StopWaitClock();
        m_pending.Handled();
        m_window.update();
        m_paintsBefore = m_window.paints;
    }

    // Notes whether the wait just over handled events and moves the clock on.
    void WaitOver()
    {
        m_handled.push_back(m_pending.Handled());
        m_window.update();
        netseams::MoveWaitClock(kStepMs);
    }

    void ExpectAFrameEveryThirdWait(std::size_t leastWaits)
    {
        ASSERT_GE(m_handled.size(), leastWaits);
        int handled = 0;
        for (std::size_t i = 0; i < m_handled.size(); ++i) {
            const int wait = static_cast<int>(i) + 1;
            EXPECT_EQ(m_handled[i], FrameDueAt(wait)) << "wait " << wait;
            handled += m_handled[i] ? 1 : 0;
        }
        EXPECT_EQ(m_window.paints - m_paintsBefore, handled);
    }

    PaintCounter m_window;
    PendingEvent m_pending;
    int m_paintsBefore = 0;
    std::vector<bool> m_handled;  // for each wait, whether it handled events
};

// A server that sends a byte every 3 ms: each receive waits less than a frame.
TEST_F(WaitFrameTest, SocketWaitsHandleEventsEveryFrameWhileAServerDrips)
{
    constexpr std::size_t kBytes = 40;
    testsupport::WhoisServer server(testsupport::WhoisScenario::ReplyInPieces(std::string(kBytes, 'x'), 1, 3));
    WatchedSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port())) << WSAGetLastError();
    ASSERT_EQ(socket.Send("q\r\n", 3), 3);
    StartWaits();
    std::size_t received = 0;
    while (received < kBytes) {
        socket.waited = false;
        char byte = 0;
        const int count = socket.Receive(&byte, 1);
        ASSERT_EQ(count, 1) << WSAGetLastError();
        ++received;
        if (socket.waited) {
            WaitOver();
        }
    }
    ExpectAFrameEveryThirdWait(10);
}

// Look-ups that each take a few milliseconds, held and let go by another
// thread; each of another name, which no look-up has answered before.
TEST_F(WaitFrameTest, LookUpWaitsHandleEventsEveryFrame)
{
    StartWaits();
    for (int lookUp = 0; lookUp < 13; ++lookUp) {
        const std::string name = "whois" + std::to_string(lookUp) + ".example.test";
        netseams::SetHostEntry(name.c_str(), "127.0.0.1");
        netseams::HoldHostLookups(true);
        std::thread release([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            netseams::HoldHostLookups(false);
        });
        EXPECT_NE(gethostbyname(name.c_str()), nullptr);
        release.join();
        WaitOver();
    }
    ExpectAFrameEveryThirdWait(13);
}

// The thread's event loop handles everything there is, so the first wait after
// it counts its frame from its own start, however long ago the last wait was.
TEST_F(WaitFrameTest, AWaitAfterTheEventLoopCountsItsFrameFromItsStart)
{
    StartWaits();
    // Each look-up of a name no look-up has answered before.
    auto lookUpHandled = [&, lookUps = 0]() mutable {
        const std::string name = "whois" + std::to_string(++lookUps) + ".example.test";
        netseams::SetHostEntry(name.c_str(), "127.0.0.1");
        EXPECT_NE(gethostbyname(name.c_str()), nullptr);
        return m_pending.Handled();
    };
    EXPECT_FALSE(lookUpHandled());
    netseams::MoveWaitClock(20);
    QCoreApplication::processEvents();
    m_pending.Handled();
    EXPECT_FALSE(lookUpHandled());
    netseams::MoveWaitClock(20);
    EXPECT_TRUE(lookUpHandled());
}

}  // namespace
