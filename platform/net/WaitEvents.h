#pragma once

#include "platform/net/NetApi.h"

class QEventLoop;

// How every wait of the thread handles events once its frame is due (see
// WaitFrame.h): everything but user input, so windows repaint while input
// stays queued until the call is over. X11 counts a window's close request as
// input too; the dialogs take it up when it comes (platform/ui/CloseRequests.h).
enum class WaitForEvents { No, Yes };

// One pass over the waiting events; with WaitForEvents::Yes it first sleeps
// until there is one.
PLATFORM_NET_API void HandleWaitEvents(QEventLoop& loop, WaitForEvents wait);
