#include "platform/net/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <atomic>
#include <pthread.h>

namespace {

// What the worker shares with the waiting thread; it lives on the waiting
// thread's stack until the worker has been joined.
struct Work {
    explicit Work(const std::function<void()>& work) : job(work) {}

    const std::function<void()>& job;
    QObject wakeTarget;
    std::atomic<bool> done{false};
};

void* RunWork(void* argument)
{
    auto* work = static_cast<Work*>(argument);
    work->job();
    work->done = true;
    // An empty call posted to the waiting thread wakes its sleeping loop.
    QMetaObject::invokeMethod(&work->wakeTarget, [] {}, Qt::QueuedConnection);
    return nullptr;
}

bool OnApplicationThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}  // namespace

void RunWhileWaiting(const std::function<void()>& job)
{
    Work work(job);
    pthread_t worker{};
    // Without a worker (none could be started) the job blocks this thread instead.
    if (!OnApplicationThread() || pthread_create(&worker, nullptr, RunWork, &work) != 0) {
        job();
        return;
    }
    QEventLoop loop;
    while (!work.done) {
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    pthread_join(worker, nullptr);
}
