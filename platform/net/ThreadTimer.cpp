#include "platform/net/ThreadTimer.h"

#include "platform/net/NetSeams.h"
#include "platform/net/SeamState.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TimerEntry {
    QPointer<QTimer> timer;
    UINT periodMs;
    Clock::duration interval;
    Clock::time_point due;
};

// The user-interface thread's timers and their pending messages, oldest first.
// A firing is due once its time has passed, whether or not an event loop ran:
// every look at the queue first posts the firings that are due. The Qt timer
// only wakes a sleeping wait loop at the due time. The timers are children of
// the application object, which deletes any that outlive it.
struct TimerQueue {
    std::map<UINT, TimerEntry> timers;
    std::deque<UINT> pending;
    UINT lastId = 0;

    UINT NextFreeId()
    {
        do {
            ++lastId;
        } while (lastId == 0 || timers.contains(lastId));
        return lastId;
    }

    // Leaves the timer's message pending (at most one) and counts its next
    // period from now; the Qt timer restarts with it, so one period gives one firing.
    void Fire(UINT timerId, Clock::time_point now)
    {
        TimerEntry& entry = timers.at(timerId);
        entry.due = now + entry.interval;
        if (entry.timer) {
            entry.timer->start();
        }
        if (std::find(pending.begin(), pending.end(), timerId) == pending.end()) {
            pending.push_back(timerId);
        }
    }

    void PostDueFirings()
    {
        const Clock::time_point now = Clock::now();
        std::vector<std::pair<Clock::time_point, UINT>> due;
        for (const auto& [timerId, entry] : timers) {
            if (entry.due <= now) {
                due.emplace_back(entry.due, timerId);
            }
        }
        std::sort(due.begin(), due.end());
        for (const auto& firing : due) {
            Fire(firing.second, now);
        }
    }

    void Drop(UINT timerId) { pending.erase(std::remove(pending.begin(), pending.end(), timerId), pending.end()); }
};

TimerQueue& Queue()
{
    static TimerQueue queue;
    return queue;
}

}  // namespace

UINT SetTimer(UINT periodMs)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || netseams::state::TimerCreationFails()) {
        return 0;
    }
    TimerQueue& queue = Queue();
    const UINT timerId = queue.NextFreeId();
    const std::chrono::milliseconds interval(std::max<UINT>(periodMs / netseams::state::TimerClockScale(), 1));
    auto* timer = new QTimer(application);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, [timerId] { Queue().Fire(timerId, Clock::now()); });
    timer->start();
    queue.timers[timerId] = TimerEntry{timer, periodMs, interval, Clock::now() + interval};
    return timerId;
}

BOOL KillTimer(UINT timerId)
{
    TimerQueue& queue = Queue();
    const auto found = queue.timers.find(timerId);
    if (found == queue.timers.end()) {
        return FALSE;
    }
    delete found->second.timer.data();
    queue.timers.erase(found);
    queue.Drop(timerId);
    return TRUE;
}

BOOL PeekTimerMessage(MSG* message, UINT removeFlag)
{
    TimerQueue& queue = Queue();
    queue.PostDueFirings();
    if (queue.pending.empty()) {
        return FALSE;
    }
    *message = MSG{WM_TIMER, queue.pending.front()};
    if (removeFlag & PM_REMOVE) {
        queue.pending.pop_front();
    }
    return TRUE;
}

namespace netseams {

UINT TimerPeriod(UINT timerId)
{
    const auto found = Queue().timers.find(timerId);
    return found == Queue().timers.end() ? 0 : found->second.periodMs;
}

}  // namespace netseams
