/*
 * Writes a block of bytes piece by piece until it is done, the time for waiting runs out or an
 * error occurs. SIGPIPE is held back from the calling thread for the whole call, and the deadline
 * is consulted only when the handle would block. The write itself goes through a replaceable
 * function pointer.
 */
#include "platform/file/BoundedWrite.h"

#include "platform/file/FileSeams.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

ssize_t SystemWrite(int handle, const void* bytes, size_t count) { return ::write(handle, bytes, count); }

fileseams::TextFileWriteCall g_writeCall = SystemWrite;

bool PipeSignalPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

// Keeps SIGPIPE from this thread while it lives; one raised meanwhile is taken
// back, so a pipe without a reader fails the write instead of ending the program.
class PipeSignalHeld {
public:
    // Notes whether a SIGPIPE was pending before blocking it, so that the destructor can tell an
    // earlier signal from one raised by the writes.
    PipeSignalHeld() : m_wasPending(PipeSignalPending())
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }

    ~PipeSignalHeld()
    {
        // The signal must be consumed before the old mask returns, since unblocking would deliver
        // it. One that was already pending is left for its owner.
        if (!m_wasPending && PipeSignalPending()) {
            const timespec noWait{};
            sigtimedwait(&m_pipe, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }

    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    const bool m_wasPending;
    sigset_t m_pipe{};
    sigset_t m_previous{};
};

// Whether the handle takes more bytes before the deadline.
bool WritableBefore(int handle, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a whole millisecond counts as expired. Stopping here also keeps a negative
        // timeout, which means no limit, from reaching poll.
        if (left.count() <= 0)
            return false;
        pollfd wait{handle, POLLOUT, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        // An error or hang-up on the handle also counts as ready; the next write then reports the
        // actual failure.
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return false;
    }
}

}  // namespace

size_t WriteWithin(int handle, std::string_view bytes, std::chrono::milliseconds limit)
{
    const PipeSignalHeld held;
    // Fixed once, so repeated waits share a single limit instead of each starting afresh.
    const auto deadline = Clock::now() + limit;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = g_writeCall(handle, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WritableBefore(handle, deadline))
            continue;
        break;
    }
    return done;
}

void fileseams::SetTextFileWriteCall(TextFileWriteCall call) { g_writeCall = call ? call : SystemWrite; }
