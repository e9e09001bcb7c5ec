#pragma once

#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"

#include <gtest/gtest.h>

namespace testsupport {

// A fixture whose thread timers run 1000 times fast (a deadline of 50000 ms
// passes in 50 ms). Every pending timer message and every seam is cleared
// after each test, so no test sees another's timers.
class FastTimersTest : public testing::Test {
protected:
    void SetUp() override { netseams::SetTimerClockScale(1000); }
    void TearDown() override
    {
        MSG message{};
        while (PeekTimerMessage(&message, PM_REMOVE)) {
        }
        netseams::ResetNetSeams();
    }

    static bool TimerMessagePending(UINT timerId)
    {
        MSG message{};
        return PeekTimerMessage(&message, PM_NOREMOVE) && message.wParam == timerId;
    }
};

}  // namespace testsupport
