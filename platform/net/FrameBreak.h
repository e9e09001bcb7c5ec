#pragma once

#include "platform/net/NetApi.h"
#include "platform/net/WaitFrame.h"

// Breaks in a long job on the user-interface thread, so its windows repaint
// as they do during a wait: each Take() handles the events other than input
// once a frame's time has passed since the thread last did (WaitFrame.h).
class PLATFORM_NET_API FrameBreak {
public:
    void Take();

private:
    WaitFrame m_frame;
};
