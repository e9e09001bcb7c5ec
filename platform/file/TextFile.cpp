#include "platform/file/TextFile.h"

#include "platform/file/BoundedWrite.h"
#include "platform/file/FileLock.h"
#include "platform/file/FileSeams.h"
#include "platform/net/WorkerWait.h"

#include <QAbstractEventDispatcher>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 26;

// The longest a save waits for a lock that another save holds, or for a full
// pipe or device to take more; then the save fails.
constexpr std::chrono::milliseconds kLongestSaveWait{1000};

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

fileseams::TextFileOpenCall g_openCall = SystemOpen;

bool IsPipe(const CString& path)
{
    struct stat status {};
    return stat(path.GetString(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Never waits in open(2), and a device never becomes the controlling terminal.
// A pipe is opened for writing only: opened for reading too, it would be its
// own reader and take bytes that nobody ever reads.
int PosixFlags(int flags, bool pipe)
{
    int posix = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (flags & kOpenReadWrite)
        posix |= pipe ? O_WRONLY : O_RDWR;
    if (flags & kOpenAppend)
        posix |= O_APPEND;
    if (flags & kOpenCreate)
        posix |= O_CREAT;
    return posix;
}

mode_t PosixMode(int permission)
{
    mode_t mode = 0;
    if (permission & kPermitRead)
        mode |= S_IRUSR | S_IRGRP | S_IROTH;
    if (permission & kPermitWrite)
        mode |= S_IWUSR | S_IWGRP | S_IWOTH;
    return mode;
}

bool RemoveTrailingCtrlZ(int handle)
{
    struct stat status {};
    if (fstat(handle, &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode) || status.st_size == 0)
        return true;
    char last = 0;
    if (pread(handle, &last, 1, status.st_size - 1) != 1)
        return false;
    return last != kCtrlZ || ftruncate(handle, status.st_size - 1) == 0;
}

std::string WithCrLf(const char* bytes, int count)
{
    std::string out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == '\n')
            out += '\r';
        out += bytes[i];
    }
    return out;
}

// How many caller bytes are in full within the first `done` translated bytes.
int CallerBytesWritten(const char* bytes, int count, size_t done)
{
    size_t translated = 0;
    int caller = 0;
    while (caller < count) {
        translated += bytes[caller] == '\n' ? 2 : 1;
        if (translated > done)
            break;
        ++caller;
    }
    return caller;
}

// Whether the opened file is a pipe exactly when the path named one before opening.
bool KindUnchanged(int handle, bool pipe)
{
    struct stat status {};
    if (fstat(handle, &status) != 0)
        return false;
    if (S_ISFIFO(status.st_mode) == pipe)
        return true;
    errno = EAGAIN;
    return false;
}

bool Prepare(int handle, bool pipe, TrailingCtrlZ ctrlZ)
{
    if (!KindUnchanged(handle, pipe))
        return false;
    if (ctrlZ == TrailingCtrlZ::Keep)
        return true;
    if (!LockWithin(handle, kLongestSaveWait)) {
        errno = EWOULDBLOCK;
        return false;
    }
    return RemoveTrailingCtrlZ(handle);
}

int Open(const CString& path, int flags, int permission, TrailingCtrlZ ctrlZ)
{
    const bool pipe = IsPipe(path);
    const int handle = g_openCall(path.GetString(), PosixFlags(flags, pipe), PosixMode(permission));
    if (handle < 0 || Prepare(handle, pipe, ctrlZ))
        return handle;
    const int error = errno;
    ::close(handle);
    errno = error;
    return -1;
}

int Write(int handle, const char* bytes, int count)
{
    const std::string out = WithCrLf(bytes, count);
    const int written = CallerBytesWritten(bytes, count, WriteWithin(handle, out, kLongestSaveWait));
    return written == 0 ? -1 : written;
}

// Input that came while the call waited is handled at the event loop's next
// turn; woken now, the loop takes it at once, not when the next event arrives.
void WakeForQueuedInput()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

// A regular file's creation, truncation, write or close can block for as long
// as its file system stays frozen or out of reach, and cannot be abandoned
// without losing what the caller knows of the file; so the call runs while
// the caller waits the way a look-up waits: windows repaint, input stays
// queued. The call's errno comes back with it.
template <class Call>
int WhileWaiting(const Call& call)
{
    int result = -1;
    int error = 0;
    RunWhileWaiting([&] {
        result = call();
        error = errno;
    });
    WakeForQueuedInput();
    errno = error;
    return result;
}

}  // namespace

int OpenTextFile(const CString& path, int flags, int permission, TrailingCtrlZ ctrlZ)
{
    return WhileWaiting([&] { return Open(path, flags, permission, ctrlZ); });
}

int WriteTextFile(int handle, const char* bytes, int count)
{
    if (count <= 0)
        return 0;
    return WhileWaiting([&] { return Write(handle, bytes, count); });
}

void CloseTextFile(int handle)
{
    // A network file system writes what is left as the file closes.
    WhileWaiting([handle] { return ::close(handle); });
}

void fileseams::SetTextFileOpenCall(TextFileOpenCall call) { g_openCall = call ? call : SystemOpen; }
