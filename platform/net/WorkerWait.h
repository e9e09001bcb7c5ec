#pragma once

#include "platform/net/NetApi.h"

#include <functional>

// Runs a job that may block for long (a name look-up) on a worker thread,
// while the calling user-interface thread waits the way a blocking socket call
// does: windows repaint, user input stays queued until the job is done, and a
// job done within a moment too short to see a repaint in handles nothing. A
// thread without the application's event loop has no windows to repaint and
// runs the job itself.
PLATFORM_NET_API void RunWhileWaiting(const std::function<void()>& job);
