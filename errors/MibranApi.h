#pragma once

// Symbols of Mibran are hidden unless marked with this macro: the library
// exports CErrors and nothing else.
#define MIBRAN_API __attribute__((visibility("default")))
