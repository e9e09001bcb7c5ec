#include "platform/net/WaitFrame.h"

#include "platform/net/SeamState.h"

#include <QAbstractEventDispatcher>

#include <algorithm>

namespace {

// What a thread's waits know of its handling of events. Trivially destructible,
// so the dispatcher may still tell it of a last round as the thread ends.
struct ThreadHandling {
    WaitFrame::Clock::time_point last{};
    // The thread's event loop ran since its last wait, or no wait watched it yet.
    bool loopRan = true;
    const QAbstractEventDispatcher* watched = nullptr;
};

thread_local ThreadHandling handling;

// Each round of the thread's event loop tells its waits that it ran.
void WatchTheLoop()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == handling.watched) {
        return;
    }
    handling.watched = dispatcher;
    handling.loopRan = true;
    if (dispatcher) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { handling.loopRan = true; });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { handling.loopRan = true; });
    }
}

}  // namespace

WaitFrame::WaitFrame()
{
    WatchTheLoop();
    const Clock::time_point now = Now();
    if (handling.loopRan || handling.last > now) {
        handling.last = now;
        handling.loopRan = false;
    }
}

bool WaitFrame::Due() const { return Now() - handling.last >= kFrame; }

int WaitFrame::MillisecondsUntilDue() const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(handling.last + kFrame - Now());
    return std::max(1, static_cast<int>(left.count()));
}

void WaitFrame::Handled()
{
    handling.last = Now();
    handling.loopRan = false;
}

WaitFrame::Clock::time_point WaitFrame::Now()
{
    const auto stopped = netseams::state::StoppedWaitClock();
    return stopped ? *stopped : Clock::now();
}
