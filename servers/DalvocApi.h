#pragma once

// Symbols of Dalvoc are hidden unless marked with this macro: the library
// exports CServers and nothing else.
#define DALVOC_API __attribute__((visibility("default")))
