#pragma once

// Symbols of the platform core library are hidden unless marked with this macro.
#define PLATFORM_CORE_API __attribute__((visibility("default")))
