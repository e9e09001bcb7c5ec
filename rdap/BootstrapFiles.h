#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The folders that may hold the bootstrap registries, the first to be read
// first: vantrel/rdap under $XDG_DATA_HOME (or ~/.local/share), under each of
// $XDG_DATA_DIRS (or /usr/local/share and /usr/share), and last
// ../share/vantrel/rdap beside the program, which serves the build tree and
// an installed tree moved elsewhere.
std::vector<std::filesystem::path> BootstrapFolders();

// Reads the whole of a file into text; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text);
