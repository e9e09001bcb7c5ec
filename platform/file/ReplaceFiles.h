#pragma once

#include "platform/file/FileApi.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct FileContent {
    std::filesystem::path path;
    std::string bytes;
};

// Puts each file in its place with its bytes, making its folder when missing.
// Each is first written in full beside its place under a temporary name and
// flushed to the disk; only when all are written does each take its place,
// by one rename, so a reader sees the old file or the new, never a part.
struct FilesReplaced {
    std::string fault;         // "" when all are in place, otherwise a file's name and the system's words
    std::size_t replaced = 0;  // how many took their places; a failure before the renames replaces none
};

PLATFORM_FILE_API FilesReplaced ReplaceFiles(const std::vector<FileContent>& files);
