#pragma once

#include "platform/net/NetApi.h"

#include <functional>

// Runs a job that may block for long (a name look-up) on a worker thread,
// while the calling user-interface thread waits the way a blocking socket call
// does: by the frame rule of WaitFrame.h, windows repaint once a frame's time
// has passed since the thread last handled events, and user input stays
// queued until the job is done. A thread without the application's event
// loop has no windows to repaint and runs the job itself.
PLATFORM_NET_API void RunWhileWaiting(const std::function<void()>& job);
