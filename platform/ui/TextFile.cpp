/*
 * Opens, writes and closes text files by descriptor, turning each LF into CR LF on the way out. An
 * open goes through g_openCall, which can be replaced, and may then strip one trailing Ctrl-Z.
 * Writing translates the whole buffer first, then converts the number of bytes that reached the
 * file back into a count of the caller's bytes.
 */
#include "platform/ui/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 26;

int SystemOpen(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

uiseams::TextFileOpenCall g_openCall = SystemOpen;

int PosixFlags(int flags)
{
    int posix = O_CLOEXEC;
    if (flags & kOpenReadWrite)
        posix |= O_RDWR;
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
    // Pipes, devices and empty files have no last byte to inspect, so they pass unchanged.
    if (!S_ISREG(status.st_mode) || status.st_size == 0)
        return true;
    char last = 0;
    // pread leaves the file offset where it was.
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

// Writes until everything is out or the file refuses more; returns the bytes written.
size_t WriteAll(int handle, const std::string& out)
{
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t written = ::write(handle, out.data() + done, out.size() - done);
        // A signal that interrupts the call before any byte went out is not a failure: try again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    return done;
}

// How many caller bytes are in full within the first `done` translated bytes.
int CallerBytesWritten(const char* bytes, int count, size_t done)
{
    size_t translated = 0;
    int caller = 0;
    while (caller < count) {
        // A line feed counts as two: for "a\nb" with done at 2, the CR is out but the LF is not,
        // so the result is 1.
        translated += bytes[caller] == '\n' ? 2 : 1;
        if (translated > done)
            break;
        ++caller;
    }
    return caller;
}

} // namespace

int OpenTextFile(const CString& path, int flags, int permission, TrailingCtrlZ ctrlZ)
{
    const int handle = g_openCall(path.GetString(), PosixFlags(flags), PosixMode(permission));
    if (handle < 0 || ctrlZ == TrailingCtrlZ::Keep || RemoveTrailingCtrlZ(handle))
        return handle;
    // close may overwrite errno, which still has to tell the caller why the open failed.
    const int error = errno;
    ::close(handle);
    errno = error;
    return -1;
}

int WriteTextFile(int handle, const char* bytes, int count)
{
    if (count <= 0)
        return 0;
    const int written = CallerBytesWritten(bytes, count, WriteAll(handle, WithCrLf(bytes, count)));
    // -1 means that not one caller byte went out in full; a partial write reports its shorter
    // count.
    return written == 0 ? -1 : written;
}

void CloseTextFile(int handle)
{
    ::close(handle);
}

void uiseams::SetTextFileOpenCall(TextFileOpenCall call)
{
    g_openCall = call ? call : SystemOpen;
}
