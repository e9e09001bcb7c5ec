#include "platform/net/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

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

}  // namespace

// The job's end is posted back to this thread; that posting is the worker's
// last touch of anything on this stack.
void RunWhileWaiting(const std::function<void()>& job)
{
    if (!OnApplicationThread()) {
        job();
        return;
    }
    bool done = false;
    QObject waiter;
    Workers().start([&] {
        job();
        QMetaObject::invokeMethod(&waiter, [&done] { done = true; }, Qt::QueuedConnection);
    });
    QEventLoop loop;
    while (!done) {
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}
