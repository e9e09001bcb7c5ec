#pragma once

#include "platform/net/NetApi.h"

#include <chrono>

class QAbstractEventDispatcher;

// When a wait handles the events other than input: paints above all. A
// repaint sooner than a frame (15 ms, one frame at 60 Hz) after the last one
// is not seen, so a wait handles them only once a frame's time has passed
// since its thread last did, however short each wait is. Quick answers from
// a near server do not pay for a window paint in the middle of an exchange,
// and a server whose pieces come a few milliseconds apart still has the
// window repainted every frame. A thread's event loop handles everything
// there is each time it runs, so the first wait after it counts its frame
// from its own start. The HTTPS library's waits keep the same frame.
class PLATFORM_NET_API WaitFrame {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kFrame = std::chrono::milliseconds(15);

    // Begins a wait on this thread.
    WaitFrame();
    WaitFrame(const WaitFrame&) = delete;
    WaitFrame& operator=(const WaitFrame&) = delete;

    // Whether a frame's time has passed since the thread last handled events.
    bool Due() const;
    // How long the wait may watch its own event alone before the frame is
    // due, in milliseconds rounded up (at least 1); for a wait that is not due.
    int MillisecondsUntilDue() const;
    // The wait has just handled events.
    void Handled();

private:
    static Clock::time_point Now();
};
