#include "platform/ui/OnceBeforeEvents.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

// The job until it has run; the posted call holds it too, and finds it done
// once its owner has run or dropped it.
struct OnceJob {
    std::function<void()> job;

    void RunOnce()
    {
        if (!job) {
            return;
        }
        const std::function<void()> taken = std::exchange(job, {});
        taken();
    }
};

OnceBeforeEvents::OnceBeforeEvents(std::function<void()> job)
    : m_job(std::make_shared<OnceJob>(OnceJob{std::move(job)}))
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [job = m_job] { job->RunOnce(); }, Qt::QueuedConnection);
}

OnceBeforeEvents::~OnceBeforeEvents() { m_job->RunOnce(); }

void OnceBeforeEvents::Run() { m_job->RunOnce(); }
