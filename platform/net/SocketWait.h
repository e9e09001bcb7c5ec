#pragma once

#include "platform/core/Types.h"
#include "platform/net/SocketTypes.h"
#include "platform/net/WaitFrame.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <optional>

// The waiting part of a blocking call. Until the thread's frame is due it
// watches the socket alone; from then on it runs a local event loop that
// handles everything but user input (so windows repaint and input stays
// queued), with a notifier for the one socket event the call waits for, made
// only once the wait runs the loop.
class SocketWait {
public:
    SocketWait(SOCKET handle, UINT stopEvent);
    SocketWait(const SocketWait&) = delete;
    SocketWait& operator=(const SocketWait&) = delete;

    bool EventArrived() const;
    // Sleeps until something happens, then handles what arrived (one pass).
    // While the frame is not due, it waits for the socket alone, until the
    // event arrives or the frame falls due, and handles nothing.
    void Sleep();
    // The outcome of a connect whose event arrived, as socket error codes: the
    // connect's own, and an error of the connection it made, which belongs to
    // the next call. A reset (or a broken pipe) can only come once the server
    // has accepted, since a reset that answers the connect is a refusal: so a
    // server that accepts and resets at once gives a connect that succeeded.
    struct ConnectOutcome {
        int connectError;
        int connectionError;
    };
    ConnectOutcome ConnectResult() const;

private:
    void WatchSocket();

    SOCKET m_handle;
    UINT m_stopEvent;
    QEventLoop m_loop;
    WaitFrame m_frame;
    std::optional<QSocketNotifier> m_notifier;
    // An event already there is found by the first sleep's look at the socket.
    bool m_arrived = false;
    bool m_looping = false;
};
