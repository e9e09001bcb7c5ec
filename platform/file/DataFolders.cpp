/*
 * Works out where data files may lie, from the XDG environment variables and the program's own
 * location. The search list runs from the user's directory through the system ones to the share
 * folder beside the program, so order gives precedence to a caller that stops at the first match.
 * Folders are not checked for existence, and duplicates are kept.
 */
#include "platform/file/DataFolders.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The user's own base directory: $XDG_DATA_HOME, or else ~/.local/share.
std::optional<std::filesystem::path> UserDataDirectory()
{
    if (const std::string home = Environment("XDG_DATA_HOME"); !home.empty()) {
        return std::filesystem::path(home);
    }
    if (const std::string user = Environment("HOME"); !user.empty()) {
        return std::filesystem::path(user) / ".local" / "share";
    }
    return std::nullopt;
}

// The base directories of the XDG data search, the user's own first.
std::vector<std::filesystem::path> XdgDataDirectories()
{
    std::vector<std::filesystem::path> directories;
    const auto add = [&directories](const std::filesystem::path& path) {
        // A relative entry would depend on the current working directory, so it is dropped.
        if (path.is_absolute()) {
            directories.push_back(path);
        }
    };
    if (const auto home = UserDataDirectory()) {
        add(*home);
    }
    std::string dirs = Environment("XDG_DATA_DIRS");
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    std::string_view rest = dirs;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (const std::string_view part = rest.substr(0, colon); !part.empty()) {
            add(std::filesystem::path(part));
        }
        // Steps past the part and its colon. From "/a::/b" the loop takes "/a", skips the empty
        // part, then takes "/b"; the last part has no colon and empties the rest.
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return directories;
}

}  // namespace

std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& subfolder)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& directory : XdgDataDirectories()) {
        folders.push_back(directory / subfolder);
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up from the executable: /opt/app/bin/tool leads to /opt/app/share. If the link
        // cannot be read, this folder is left out.
        folders.push_back(program.parent_path().parent_path() / "share" / subfolder);
    }
    return folders;
}

std::optional<std::filesystem::path> UserDataFolder(const std::filesystem::path& subfolder)
{
    const auto home = UserDataDirectory();
    // The search list filters out relative paths itself; here the same rule needs its own check.
    if (!home || !home->is_absolute()) {
        return std::nullopt;
    }
    return *home / subfolder;
}
