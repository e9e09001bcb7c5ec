#pragma once

#include <cstdint>

// The class library's basic value types, as the system's code spells them.
using BOOL = int;
using UINT = std::uint32_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
