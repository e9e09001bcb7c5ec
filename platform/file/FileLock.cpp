#include "platform/file/FileLock.h"

#include <cerrno>
#include <sys/file.h>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kRetryInterval{10};

}  // namespace

bool LockWithin(int handle, std::chrono::milliseconds limit)
{
    // flock can only wait without a time limit, so a taken lock is tried again
    // at short intervals until the limit has passed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (flock(handle, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryInterval);
    }
}
