#pragma once

#include "platform/net/Socket.h"

// A blocking socket with a deadline: a thread timer started by SetTimeOut whose
// firing cancels the waiting call (it fails with 10004). The deadline is one
// budget for every call from SetTimeOut to KillTimeOut.
class CTimeoutSocket : public CSocket {
public:
    ~CTimeoutSocket() override;

    // Starts the deadline timer; returns its identifier, 0 when none was made.
    UINT SetTimeOut(UINT uTimeOut);
    // Stops the deadline timer; 0 when it was not running.
    BOOL KillTimeOut();

    UINT m_nTimerID = 0;

protected:
    BOOL OnMessagePending() override;
};
