#pragma once

#include "platform/ui/UiApi.h"

#include <functional>
#include <memory>

// A job of the window's thread that runs once: when its owner asks for it, or
// as soon as the thread handles its posted events (a wait that repaints the
// windows, a box, the event loop), whichever comes first, and at the latest
// when the owner drops it. Events posted after its start are handled after
// it: a repaint asked for later shows what the job did.
class PLATFORM_UI_API OnceBeforeEvents {
public:
    explicit OnceBeforeEvents(std::function<void()> job);
    ~OnceBeforeEvents();
    OnceBeforeEvents(const OnceBeforeEvents&) = delete;
    OnceBeforeEvents& operator=(const OnceBeforeEvents&) = delete;

    // Runs the job unless it has run.
    void Run();

private:
    std::shared_ptr<struct OnceJob> m_job;
};
