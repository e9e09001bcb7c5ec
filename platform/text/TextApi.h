#pragma once

// Symbols of the platform text library are hidden unless marked with this macro.
#define PLATFORM_TEXT_API __attribute__((visibility("default")))
