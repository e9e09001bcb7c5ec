#include "platform/file/ReplaceFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Fault(const std::filesystem::path& path, const char* words) { return path.string() + ": " + words; }

bool WriteAll(int handle, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(handle, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes the bytes to a new file beside the path and flushes it; its name, or
// "" with the fault said.
std::string WriteBeside(const FileContent& file, std::string& fault)
{
    std::error_code error;
    std::filesystem::create_directories(file.path.parent_path(), error);
    if (error) {
        fault = Fault(file.path.parent_path(), error.message().c_str());
        return {};
    }
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + a temporary string.
    std::string hidden(".");
    hidden += file.path.filename().string();
    hidden += ".XXXXXX";
    std::string name = (file.path.parent_path() / hidden).string();
    const int handle = ::mkostemp(name.data(), O_CLOEXEC);
    if (handle < 0) {
        fault = Fault(file.path, std::strerror(errno));
        return {};
    }
    // Data files are for everyone to read, as the installed ones are.
    const bool written = ::fchmod(handle, 0644) == 0 && WriteAll(handle, file.bytes) && ::fsync(handle) == 0;
    const int writeError = errno;
    if (::close(handle) != 0 || !written) {
        fault = Fault(file.path, std::strerror(written ? errno : writeError));
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

// Flushes the folder, so the renames in it outlive a crash. The files are in
// place whether or not it can be flushed (some file systems refuse), so a
// refusal changes nothing of what the caller is told.
void SyncFolder(const std::filesystem::path& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace

FilesReplaced ReplaceFiles(const std::vector<FileContent>& files)
{
    std::vector<std::string> written;
    FilesReplaced outcome;
    for (const FileContent& file : files) {
        std::string name = WriteBeside(file, outcome.fault);
        if (name.empty()) {
            for (const std::string& done : written) {
                ::unlink(done.c_str());
            }
            return outcome;
        }
        written.push_back(std::move(name));
    }
    for (; outcome.replaced < files.size(); ++outcome.replaced) {
        const std::size_t i = outcome.replaced;
        if (::rename(written[i].c_str(), files[i].path.c_str()) != 0) {
            outcome.fault = Fault(files[i].path, std::strerror(errno));
            for (std::size_t rest = i; rest < files.size(); ++rest) {
                ::unlink(written[rest].c_str());
            }
            return outcome;
        }
        SyncFolder(files[i].path.parent_path());
    }
    return outcome;
}
