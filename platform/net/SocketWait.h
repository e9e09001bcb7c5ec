#pragma once

#include "platform/core/Types.h"
#include "platform/net/SocketTypes.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <optional>

// The waiting part of a blocking call: a local event loop that handles
// everything but user input (so windows repaint and input stays queued), and
// a notifier for the one socket event the call waits for, made only once the
// wait runs the loop.
class SocketWait {
public:
    SocketWait(SOCKET handle, UINT stopEvent);
    SocketWait(const SocketWait&) = delete;
    SocketWait& operator=(const SocketWait&) = delete;

    bool EventArrived() const;
    // Sleeps until something happens, then handles what arrived (one pass).
    // The first sleep waits for the socket alone for a moment no one could see
    // a repaint in, and handles nothing if the event comes within it.
    void Sleep();
    // The outcome of a connect whose event arrived, as a socket error code.
    int ConnectResult() const;

private:
    void WatchSocket();

    SOCKET m_handle;
    UINT m_stopEvent;
    QEventLoop m_loop;
    std::optional<QSocketNotifier> m_notifier;
    // An event already there is found by the first sleep's look at the socket.
    bool m_arrived = false;
    bool m_unseenWaitSpent = false;
};
