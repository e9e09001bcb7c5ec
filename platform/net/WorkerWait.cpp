#include "platform/net/WorkerWait.h"

#include "platform/net/WaitEvents.h"
#include "platform/net/WaitFrame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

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

// Where a job and its caller are. The worker posts a notice only to a caller
// that has gone on to run the event loop: a job done sooner posts nothing.
enum class Stage { Running, Done, CallerLooping };

}  // namespace

// What the worker hands back. The worker and its posted notice each hold it,
// so it lives as long as either needs it, whenever the waiting call returns.
struct WorkerJobEnd {
    std::atomic<Stage> stage{Stage::Running};
    QSemaphore finished;
    bool noticed = false;
    bool waited = false;
};

WorkerJob::WorkerJob(std::function<void()> job) : m_end(std::make_shared<WorkerJobEnd>())
{
    if (!OnApplicationThread()) {
        job();
        m_end->stage = Stage::Done;
        m_end->finished.release();
        return;
    }
    Workers().start([job = std::move(job), end = m_end] {
        job();
        // The job is done before the caller can learn it either way, so the
        // caller may return as soon as it does.
        if (end->stage.exchange(Stage::Done) == Stage::CallerLooping) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [end] { end->noticed = true; }, Qt::QueuedConnection);
        }
        end->finished.release();
    });
}

void WorkerJob::Wait()
{
    if (m_end->waited) {
        return;
    }
    m_end->waited = true;
    WaitFrame frame;
    while (!frame.Due()) {
        if (m_end->finished.tryAcquire(1, frame.MillisecondsUntilDue())) {
            return;
        }
    }
    // The frame is due: the wait handles what is there, and if the job is
    // still running, goes on handling events until the worker's notice.
    Stage running = Stage::Running;
    const bool looping = m_end->stage.compare_exchange_strong(running, Stage::CallerLooping);
    QEventLoop loop;
    HandleWaitEvents(loop, WaitForEvents::No);
    while (looping && !m_end->noticed) {
        HandleWaitEvents(loop, WaitForEvents::Yes);
    }
    frame.Handled();
}

void RunWhileWaiting(const std::function<void()>& job)
{
    WorkerJob started(job);
    started.Wait();
}
