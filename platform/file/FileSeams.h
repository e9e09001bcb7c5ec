#pragma once

#include "platform/file/FileApi.h"

#include <cstddef>
#include <sys/types.h>

// Test seams of the file library. Nothing changes until a test asks.
namespace fileseams {

// The system call OpenTextFile makes; nullptr restores open(2).
using TextFileOpenCall = int (*)(const char* path, int flags, mode_t mode);
PLATFORM_FILE_API void SetTextFileOpenCall(TextFileOpenCall call);

// The system call WriteTextFile makes; nullptr restores write(2). It runs on
// whichever thread the write runs on.
using TextFileWriteCall = ssize_t (*)(int handle, const void* bytes, size_t count);
PLATFORM_FILE_API void SetTextFileWriteCall(TextFileWriteCall call);

}  // namespace fileseams
