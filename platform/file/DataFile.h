#pragma once

#include "platform/file/FileApi.h"

#include <filesystem>
#include <string>

// What reading one of the program's data files gave: its bytes, or why it
// was not read. A data file may sit in a folder the user controls, so only a
// regular file is read, and it is opened without blocking: a named pipe or a
// device there must not hold the window.
struct DataFileRead {
    enum class Outcome { Read, Missing, Skipped };

    Outcome outcome = Outcome::Missing;
    std::string bytes;   // when read
    std::string reason;  // when skipped: a few words for one line on standard error
};

// Reads the file, at most maxBytes of it; a longer file is skipped.
PLATFORM_FILE_API DataFileRead ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes);
