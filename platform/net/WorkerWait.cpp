#include "platform/net/WorkerWait.h"

#include "platform/net/WaitFrame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {

bool OnApplicationThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The workers' pool keeps an idle thread for a while, so one session's
// look-ups reuse it. It is a child of the application object, whose end
// joins its threads.
QThreadPool& Workers()
{
    static QPointer<QThreadPool> workers;
    if (!workers) {
        workers = new QThreadPool(QCoreApplication::instance());
    }
    return *workers;
}

// A job answered from the hosts file or a seam is done in microseconds, less
// than it costs to put the thread to sleep and wake it again; so the waiting
// thread first watches for the end this long.
constexpr auto kWatchedWait = std::chrono::microseconds(100);

// Where a job and its caller are. The worker posts a notice only to a caller
// that has gone on to run the event loop: a job done sooner posts nothing.
enum class Stage { Running, Done, CallerLooping };

// What the worker hands back. The worker and its posted notice each hold it,
// so it lives as long as either needs it, whenever the waiting call returns.
struct JobEnd {
    std::atomic<Stage> stage{Stage::Running};
    QSemaphore finished;
    bool noticed = false;
};

// A worker moves to the processor of the thread that waits for it and stays
// there for its next jobs: woken on the waiter's own processor it needs no
// interrupt to another one, and the waiter yields to it while it watches. A
// look-up uses next to no processor time, so the two never crowd each other.
// Should the system refuse the move, the job only takes longer.
void MoveToProcessor(int processor)
{
    thread_local int current = -1;
    if (processor < 0 || processor == current) {
        return;
    }
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    if (pthread_setaffinity_np(pthread_self(), sizeof processors, &processors) == 0) {
        current = processor;
    }
}

bool DoneWhileWatched(QSemaphore& finished)
{
    const auto until = std::chrono::steady_clock::now() + kWatchedWait;
    do {
        if (finished.tryAcquire()) {
            return true;
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

}  // namespace

void RunWhileWaiting(const std::function<void()>& job)
{
    if (!OnApplicationThread()) {
        job();
        return;
    }
    WaitFrame frame;
    auto end = std::make_shared<JobEnd>();
    Workers().start([&job, end, processor = sched_getcpu()] {
        MoveToProcessor(processor);
        job();
        // The job is done before the caller can learn it either way, so the
        // caller may return as soon as it does.
        if (end->stage.exchange(Stage::Done) == Stage::CallerLooping) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [end] { end->noticed = true; }, Qt::QueuedConnection);
        }
        end->finished.release();
    });
    if (!frame.Due() && DoneWhileWatched(end->finished)) {
        return;
    }
    while (!frame.Due()) {
        if (end->finished.tryAcquire(1, frame.MillisecondsUntilDue())) {
            return;
        }
    }
    // The frame is due: the wait handles what is there, and if the job is
    // still running, goes on handling events until the worker's notice.
    Stage running = Stage::Running;
    const bool looping = end->stage.compare_exchange_strong(running, Stage::CallerLooping);
    QEventLoop loop;
    loop.processEvents(QEventLoop::ExcludeUserInputEvents);
    while (looping && !end->noticed) {
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    frame.Handled();
}
