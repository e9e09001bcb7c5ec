#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

// Writes bytes to a non-blocking handle, waiting at most `limit` in all for a
// full pipe or device to take more. A reader that has gone gives an error,
// never SIGPIPE. Returns how many bytes were written.
size_t WriteWithin(int handle, std::string_view bytes, std::chrono::milliseconds limit);
