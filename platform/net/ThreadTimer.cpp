#include "platform/net/ThreadTimer.h"

#include "platform/net/NetSeams.h"
#include "platform/net/SeamState.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>

namespace {

struct TimerEntry {
    QPointer<QTimer> timer;
    UINT periodMs;
};

// The user-interface thread's timers and their pending messages, oldest first.
// The timers are children of the application object, which deletes any that
// outlive it.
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

    void Post(UINT timerId)
    {
        if (std::find(pending.begin(), pending.end(), timerId) == pending.end()) {
            pending.push_back(timerId);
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
    auto* timer = new QTimer(application);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(static_cast<int>(std::max<UINT>(periodMs / netseams::state::TimerClockScale(), 1)));
    QObject::connect(timer, &QTimer::timeout, [timerId] { Queue().Post(timerId); });
    timer->start();
    queue.timers[timerId] = TimerEntry{timer, periodMs};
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
