#pragma once

#include "platform/file/FileApi.h"

#include <sys/types.h>

// Test seams of the file library. Nothing changes until a test asks.
namespace fileseams {

// The system call OpenTextFile makes; nullptr restores open(2).
using TextFileOpenCall = int (*)(const char* path, int flags, mode_t mode);
PLATFORM_FILE_API void SetTextFileOpenCall(TextFileOpenCall call);

}  // namespace fileseams
