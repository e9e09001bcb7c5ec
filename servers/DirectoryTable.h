#pragma once

#include <span>

// The seven lists of the directory. Their host names are generated at build
// time from servers/data/directory.tsv.
enum class DirectoryList { Az, Com, Edu, Gov, Mil, Net, Org };

std::span<const char* const> DirectoryHosts(DirectoryList list);
