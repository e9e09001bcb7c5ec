/*
 * Handles pending events through a short-lived loop once a frame is due.
 */
#include "platform/net/FrameBreak.h"

#include "platform/net/WaitEvents.h"

#include <QEventLoop>

void FrameBreak::Take()
{
    if (!m_frame.Due()) {
        return;
    }
    QEventLoop loop;
    HandleWaitEvents(loop, WaitForEvents::No);
    m_frame.Handled();
}
