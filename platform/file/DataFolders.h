#pragma once

#include "platform/file/FileApi.h"

#include <filesystem>
#include <optional>
#include <vector>

// The folders that may hold the program's data files of one kind, the first to
// be read first: the subfolder under $XDG_DATA_HOME (or ~/.local/share), under
// each of $XDG_DATA_DIRS (or /usr/local/share and /usr/share), and last under
// ../share beside the program, which serves the build tree and an installed
// tree moved elsewhere. Relative XDG paths count for nothing, as the XDG base
// directory rules say. The folders need not exist.
PLATFORM_FILE_API std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& subfolder);

// The subfolder under the user's own base directory, $XDG_DATA_HOME (or
// ~/.local/share), where the program writes data files the user asks for;
// nothing when that directory is unset or relative.
PLATFORM_FILE_API std::optional<std::filesystem::path> UserDataFolder(const std::filesystem::path& subfolder);
