#pragma once

// Symbols of the platform socket library are hidden unless marked with this macro.
#define PLATFORM_NET_API __attribute__((visibility("default")))
