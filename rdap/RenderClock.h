#pragma once

#include "rdap/RdapApi.h"

#include <chrono>

// The clock that summary dates are measured against: the machine's wall
// clock, unless a test has stopped it.
std::chrono::system_clock::time_point RenderClockNow();

// Test seam: the clock stands at the instant until RunRenderClock.
RDAP_API void StopRenderClock(std::chrono::system_clock::time_point at);
RDAP_API void RunRenderClock();
