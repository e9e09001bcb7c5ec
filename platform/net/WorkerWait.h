#pragma once

#include "platform/net/NetApi.h"

#include <functional>
#include <memory>

// A job that may block for long (a name look-up) runs on a worker thread,
// while the calling user-interface thread waits the way a blocking socket call
// does: by the frame rule of WaitFrame.h, windows repaint once a frame's time
// has passed since the thread last handled events, and user input stays
// queued until the job is done. A thread without the application's event
// loop has no windows to repaint and runs the job itself.

// A job started now and waited for later. The worker holds the job until it
// has run, so a handle may be dropped unwaited; the job then must not refer
// to anything its starter may release.
class PLATFORM_NET_API WorkerJob {
public:
    explicit WorkerJob(std::function<void()> job);
    // Returns once the job is done; after the first call, at once.
    void Wait();

private:
    std::shared_ptr<struct WorkerJobEnd> m_end;
};

// Starts the job and waits for it.
PLATFORM_NET_API void RunWhileWaiting(const std::function<void()>& job);
