/*
 * Gives the system clock's time, or a stored instant while a flag is set.
 */
#include "rdap/RenderClock.h"

#include <atomic>

namespace {

using Ticks = std::chrono::system_clock::duration::rep;

std::atomic<bool> g_stopped{false};
std::atomic<Ticks> g_stoppedAt{0};

}  // namespace

std::chrono::system_clock::time_point RenderClockNow()
{
    if (g_stopped.load()) {
        return std::chrono::system_clock::time_point(std::chrono::system_clock::duration(g_stoppedAt.load()));
    }
    return std::chrono::system_clock::now();
}

void StopRenderClock(std::chrono::system_clock::time_point at)
{
    // The instant goes in before the flag, so a reader that sees the flag set finds the instant
    // too.
    g_stoppedAt.store(at.time_since_epoch().count());
    g_stopped.store(true);
}

void RunRenderClock() { g_stopped.store(false); }
