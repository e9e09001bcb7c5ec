#pragma once

// Symbols of the platform user-interface library are hidden unless marked with this macro.
#define PLATFORM_UI_API __attribute__((visibility("default")))
