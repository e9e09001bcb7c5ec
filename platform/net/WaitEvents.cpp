/*
 * Runs one pass of the given Qt event loop with user input held back, sleeping first if asked.
 */
#include "platform/net/WaitEvents.h"

#include <QEventLoop>

void HandleWaitEvents(QEventLoop& loop, WaitForEvents wait)
{
    QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents;
    if (wait == WaitForEvents::Yes) {
        flags |= QEventLoop::WaitForMoreEvents;
    }
    loop.processEvents(flags);
}
