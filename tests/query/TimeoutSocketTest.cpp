/*
 * Checks how CTimeoutSocket ends blocking calls at a deadline. SetTimeOut starts a thread timer,
 * whose message is noticed by the hook that runs in each iteration of a blocking wait; the wait
 * then fails with WSAEINTR. A deadline thus acts on waits alone: data already there is still
 * delivered, and a look-up runs to its end. The timer outlives the cancelled call, so the tests
 * expect KillTimeOut to succeed afterwards.
 */
#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "query/ReplyReader.h"
#include "query/TimeoutSocket.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tests/support/WhoisServer.h"

#include "tests/support/FastTimers.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <poll.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

class TimeoutSocketTest : public testsupport::FastTimersTest {
protected:
    // Asks without waiting, since the timeout of poll is 0, and without taking any data or running
    // the socket's hook.
    static bool Readable(const CSocket& socket)
    {
        pollfd watched{socket.m_hSocket, POLLIN, 0};
        return poll(&watched, 1, 0) == 1;
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    static void ConnectAndAsk(CTimeoutSocket& socket, const WhoisServer& server)
    {
        ASSERT_TRUE(socket.Create());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port())) << WSAGetLastError();
        ASSERT_EQ(socket.Send("example.ac\r\n", 12), 12);
    }

    CTimeoutSocket socket;
    char buffer[256] = {};
};

TEST_F(TimeoutSocketTest, SilentServerFailsWithInterruptedAfterTheDeadline)
{
    WhoisServer server(WhoisScenario::SilentServer());
    ASSERT_NE(socket.SetTimeOut(50000), 0u);
    ConnectAndAsk(socket, server);
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    EXPECT_TRUE(socket.KillTimeOut());
}

TEST_F(TimeoutSocketTest, DeadlineCancelsAConnectThatIsNeverAnswered)
{
    testsupport::UnansweredListener listener;
    ASSERT_TRUE(socket.Create());
    ASSERT_NE(socket.SetTimeOut(50000), 0u);
    // The listener never completes the connection, so the wait inside Connect can end through the
    // deadline alone.
    EXPECT_FALSE(socket.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    EXPECT_TRUE(socket.KillTimeOut());
}

TEST_F(TimeoutSocketTest, DeadlinePassedBetweenCallsCancelsOnlyTheNextWait)
{
    WhoisServer server(WhoisScenario::ReplyInPieces("first and the rest", 5, 20000));
    const UINT timerId = socket.SetTimeOut(100000);
    ASSERT_NE(timerId, 0u);
    ConnectAndAsk(socket, server);
    // Waits for both conditions, so that the deadline's message and the first five bytes are there
    // before Receive is called.
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return TimerMessagePending(timerId) && Readable(socket); }));

    // The bytes are ready, so this call has no need to wait and the pending deadline does not
    // touch it. The next call finds no data, has to wait and is cancelled.
    ASSERT_EQ(socket.Receive(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "first");
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    EXPECT_TRUE(socket.KillTimeOut());
}

// Counts the runs of the timeout hook, that is the iterations of each wait.
class CountingSocket : public CTimeoutSocket {
public:
    int hookRuns = 0;

protected:
    BOOL OnMessagePending() override
    {
        ++hookRuns;
        return CTimeoutSocket::OnMessagePending();
    }
};

TEST_F(TimeoutSocketTest, DeadlinePassedWithoutAnEventLoopCancelsTheFirstIteration)
{
    WhoisServer server(WhoisScenario::SilentServer());
    CountingSocket counting;
    ConnectAndAsk(counting, server);
    // Started after the connect and the send, so that their waits cannot meet this deadline.
    ASSERT_NE(counting.SetTimeOut(30000), 0u);
    // The deadline of 30000 is 30 ms of real time, well past after 120 ms. No events run
    // meanwhile, so the wait itself must find that the timer is due.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // Drops the runs counted during ConnectAndAsk, leaving those of the Receive below.
    counting.hookRuns = 0;

    EXPECT_EQ(counting.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    EXPECT_EQ(counting.hookRuns, 1);
    EXPECT_TRUE(counting.KillTimeOut());
}

// The look-up inside Connect is not cut short by the deadline: it ends with
// its answer, and the connect's wait then fails in its first iteration.
TEST_F(TimeoutSocketTest, DeadlinePassedDuringTheConnectsLookUpCancelsItsFirstWait)
{
    testsupport::UnansweredListener listener;
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    netseams::HoldHostLookups(true);
    CountingSocket counting;
    ASSERT_TRUE(counting.Create());
    const UINT timerId = counting.SetTimeOut(30000);
    ASSERT_NE(timerId, 0u);
    QTimer release;
    // Runs while Connect is still looking up the name and lets the look-up go once the deadline's
    // message is pending. The deadline has then surely passed before the connect's own wait
    // begins.
    QObject::connect(&release, &QTimer::timeout, [&] {
        if (TimerMessagePending(timerId))
            netseams::HoldHostLookups(false);
    });
    release.start(1);

    EXPECT_FALSE(counting.Connect("whois.example.test", listener.Port()));
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    // One run shows that the look-up did not call the hook and that the first iteration of the
    // connect's wait already failed.
    EXPECT_EQ(counting.hookRuns, 1);
    EXPECT_TRUE(counting.KillTimeOut());
}

TEST_F(TimeoutSocketTest, WithoutATimerTheExchangeRunsWithoutDeadline)
{
    netseams::FailTimerCreation(true);
    WhoisServer server(WhoisScenario::ReplyInPieces(testsupport::ReplyOfLength(200), 50, 20));
    // Would be 1 ms of real time, far less than the reply with its 20 ms pauses takes, so a
    // deadline that was in force after all would break the read below.
    EXPECT_EQ(socket.SetTimeOut(1000), 0u);
    EXPECT_EQ(socket.m_nTimerID, 0u);
    ConnectAndAsk(socket, server);
    const ReplyRead read = ReceiveReply(socket, buffer, sizeof buffer);
    EXPECT_EQ(read.nReceived, 200);
    EXPECT_FALSE(read.bEndedByError);
    EXPECT_FALSE(socket.KillTimeOut());
}

TEST_F(TimeoutSocketTest, AnotherTimersMessageDoesNotCancel)
{
    // Fires after about 1 ms and stays pending through the whole exchange, so every wait runs with
    // a foreign WM_TIMER message in the queue.
    const UINT otherTimer = SetTimer(1000);
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return TimerMessagePending(otherTimer); }));
    WhoisServer server(WhoisScenario::ReplyInPieces(testsupport::ReplyOfLength(200), 50, 20));
    // 600 ms of real time, ample for four pieces of 50 bytes sent 20 ms apart.
    ASSERT_NE(socket.SetTimeOut(600000), 0u);
    ConnectAndAsk(socket, server);
    const ReplyRead read = ReceiveReply(socket, buffer, sizeof buffer);
    EXPECT_EQ(read.nReceived, 200);
    EXPECT_FALSE(read.bEndedByError);
    // The hook must leave a message that is not its own where it is, for whoever owns that timer.
    EXPECT_TRUE(TimerMessagePending(otherTimer));
    EXPECT_TRUE(socket.KillTimeOut());
    KillTimer(otherTimer);
}

TEST_F(TimeoutSocketTest, SetTimeOutStartsATimerOfThatPeriod)
{
    const UINT timerId = socket.SetTimeOut(15000);
    EXPECT_EQ(socket.m_nTimerID, timerId);
    EXPECT_EQ(netseams::TimerPeriod(timerId), 15000u);
    EXPECT_TRUE(socket.KillTimeOut());
    // The first call gave up the timer, so a second one has nothing to kill and reports failure.
    EXPECT_FALSE(socket.KillTimeOut());
}

TEST_F(TimeoutSocketTest, KillTimeOutBeforeAnyTimerFails) { EXPECT_FALSE(socket.KillTimeOut()); }

}  // namespace
