#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// The sockets this process holds open. Qt's own threads come and go with
// event descriptors of their own, so only sockets are counted.
inline int OpenSockets()
{
    int sockets = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        sockets += std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:") ? 1 : 0;
    }
    return sockets;
}

}  // namespace testsupport
