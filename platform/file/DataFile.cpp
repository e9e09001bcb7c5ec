/*
 * Loads a small file whole into memory under a size limit. The path is opened first and the checks
 * are made on the open handle, so what is checked is what is read. Each failure after opening
 * yields a result with a reason and no bytes, even if part was already read.
 */
#include "platform/file/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DataFileRead Skipped(std::string reason)
{
    DataFileRead read;
    read.outcome = DataFileRead::Outcome::Skipped;
    read.reason = std::move(reason);
    return read;
}

// Reads the open regular file to its end, or says why not.
DataFileRead ReadOpenFile(int handle, std::size_t maxBytes)
{
    struct stat status {};
    if (fstat(handle, &status) != 0) {
        return Skipped(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Skipped("not a regular file");
    }
    if (static_cast<std::size_t>(status.st_size) > maxBytes) {
        return Skipped("larger than " + std::to_string(maxBytes) + " bytes");
    }
    DataFileRead read;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(handle, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return Skipped(std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(count));
        // The size checked earlier can be out of date if the file grows during reading, so the
        // limit is applied again. Exactly maxBytes still passes.
        if (read.bytes.size() > maxBytes) {
            return Skipped("larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    read.outcome = DataFileRead::Outcome::Read;
    return read;
}

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) {
        return errno == ENOENT || errno == ENOTDIR ? DataFileRead{} : Skipped(std::strerror(errno));
    }
    DataFileRead read = ReadOpenFile(handle, maxBytes);
    ::close(handle);
    return read;
}
