#pragma once

// Symbols of the RDAP library are hidden unless marked with this macro.
#define RDAP_API __attribute__((visibility("default")))
