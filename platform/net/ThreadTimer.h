#pragma once

#include "platform/core/Types.h"
#include "platform/net/NetApi.h"

// Thread timers without a window, for the user-interface thread. A timer fires
// periodically; each firing leaves one timer message pending (at most one per
// timer) until a wait loop's hook removes it with PeekTimerMessage. A firing is
// pending as soon as its time has passed, also while no event loop runs.

inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

// A pending timer message: message is WM_TIMER, wParam the timer's identifier.
struct MSG {
    UINT message;
    UINT wParam;
};

// Starts a periodic timer; the platform chooses the identifier. 0 = no timer was made.
PLATFORM_NET_API UINT SetTimer(UINT periodMs);

// Stops the timer and drops its pending message. 0 if no such timer runs.
PLATFORM_NET_API BOOL KillTimer(UINT timerId);

// Looks at the first pending timer message of any timer; PM_REMOVE also takes it
// off the queue. 0 when no timer message is pending.
PLATFORM_NET_API BOOL PeekTimerMessage(MSG* message, UINT removeFlag);
