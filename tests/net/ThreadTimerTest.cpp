/*
 * Checks thread timers that report through a WM_TIMER message instead of a callback. Each test
 * starts a timer, lets it fire by running events or sleeping, then looks for the message with a
 * peek that either leaves it or takes it. The tests run on a fast clock on which 1000 ms pass in 1
 * ms, so a period of 20000 ends after about 20 ms.
 */
#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "tests/support/FastTimers.h"
#include "tests/support/ProcessEventsUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using ThreadTimerTest = testsupport::FastTimersTest;

TEST_F(ThreadTimerTest, PlatformChoosesDistinctIdentifiers)
{
    const UINT first = SetTimer(15000);
    const UINT second = SetTimer(15000);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(netseams::TimerPeriod(first), 15000u);
    EXPECT_TRUE(KillTimer(first));
    EXPECT_TRUE(KillTimer(second));
}

TEST_F(ThreadTimerTest, KillingAnUnknownTimerFails)
{
    EXPECT_FALSE(KillTimer(0));
    const UINT timerId = SetTimer(15000);
    ASSERT_TRUE(KillTimer(timerId));
    EXPECT_FALSE(KillTimer(timerId));
    // A period of 0 stands for an id with no running timer.
    EXPECT_EQ(netseams::TimerPeriod(timerId), 0u);
}

TEST_F(ThreadTimerTest, FailureSeamMakesNoTimer)
{
    netseams::FailTimerCreation(true);
    EXPECT_EQ(SetTimer(15000), 0u);
}

TEST_F(ThreadTimerTest, FiringLeavesOneMessageUntilRemoved)
{
    const UINT timerId = SetTimer(20000);
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return TimerMessagePending(timerId); }));
    // Let the periodic timer fire several times more: still one message.
    int firings = 0;
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return ++firings > 30; }));
    MSG message{};
    ASSERT_TRUE(PeekTimerMessage(&message, PM_REMOVE));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, timerId);
    // The message taken above was the one left by all the firings so far; a queue of one message
    // per firing would still hold others here.
    EXPECT_FALSE(PeekTimerMessage(&message, PM_NOREMOVE));
    KillTimer(timerId);
}

// The thread sleeps outside any event loop, as it does between two blocking calls.
TEST_F(ThreadTimerTest, FiringIsPendingOnceItsTimeHasPassedWithoutAnEventLoop)
{
    const UINT timerId = SetTimer(100000);
    // The period of 100000 is 100 ms of real time, so 150 ms lies past the first firing and short
    // of a second at 200 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    MSG message{};
    ASSERT_TRUE(PeekTimerMessage(&message, PM_REMOVE));
    EXPECT_EQ(message.wParam, timerId);
    // Taking the message starts the next period: nothing more is pending yet.
    EXPECT_FALSE(PeekTimerMessage(&message, PM_NOREMOVE));
    KillTimer(timerId);
}

TEST_F(ThreadTimerTest, KillingDropsThePendingMessage)
{
    const UINT timerId = SetTimer(20000);
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return TimerMessagePending(timerId); }));
    ASSERT_TRUE(KillTimer(timerId));
    MSG message{};
    EXPECT_FALSE(PeekTimerMessage(&message, PM_NOREMOVE));
}

}  // namespace
