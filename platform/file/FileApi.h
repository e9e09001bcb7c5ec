#pragma once

// Symbols of the platform file library are hidden unless marked with this macro.
#define PLATFORM_FILE_API __attribute__((visibility("default")))
