#include "query/TimeoutSocket.h"

#include "platform/net/ThreadTimer.h"

CTimeoutSocket::~CTimeoutSocket() = default;

UINT CTimeoutSocket::SetTimeOut(UINT uTimeOut)
{
    m_nTimerID = SetTimer(uTimeOut);
    return m_nTimerID;
}

BOOL CTimeoutSocket::KillTimeOut() { return KillTimer(m_nTimerID); }

// Only this socket's deadline timer cancels the waiting call; any other
// pending message is left to the base hook.
BOOL CTimeoutSocket::OnMessagePending()
{
    MSG message{};
    if (PeekTimerMessage(&message, PM_NOREMOVE) && message.wParam == m_nTimerID) {
        PeekTimerMessage(&message, PM_REMOVE);
        CancelBlockingCall();
        return FALSE;
    }
    return CSocket::OnMessagePending();
}
