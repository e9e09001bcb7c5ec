/*
 * Waits for one event on one socket, first with a plain poll and later through the Qt event loop,
 * and reads how a connect ended. The caller repeats Sleep until EventArrived says true, and asks
 * for ConnectResult after that.
 */
#include "platform/net/SocketWait.h"

#include "platform/net/AsyncSocket.h"
#include "platform/net/ErrorMapping.h"
#include "platform/net/WaitEvents.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Readable covers the close event too: a closed peer makes the socket readable.
QSocketNotifier::Type NotifierTypeFor(UINT stopEvent)
{
    return stopEvent == FD_READ ? QSocketNotifier::Read : QSocketNotifier::Write;
}

// Whether the event is there, waiting for it at most timeoutMs.
bool IsReady(SOCKET handle, UINT stopEvent, int timeoutMs)
{
    pollfd entry{static_cast<int>(handle), static_cast<short>(stopEvent == FD_READ ? POLLIN : POLLOUT), 0};
    return ::poll(&entry, 1, timeoutMs) == 1;
}

}  // namespace

SocketWait::SocketWait(SOCKET handle, UINT stopEvent) : m_handle(handle), m_stopEvent(stopEvent) {}

bool SocketWait::EventArrived() const { return m_arrived; }

void SocketWait::Sleep()
{
    if (!m_looping && !m_frame.Due()) {
        // A poll that times out or fails leaves the event not arrived, and the caller sleeps
        // again.
        m_arrived = IsReady(m_handle, m_stopEvent, m_frame.MillisecondsUntilDue());
        return;
    }
    // Never reset, so later sleeps of this wait stay in the event loop even when the frame is not
    // due.
    m_looping = true;
    WatchSocket();
    HandleWaitEvents(m_loop, WaitForEvents::Yes);
    m_frame.Handled();
}

void SocketWait::WatchSocket()
{
    if (m_notifier) {
        return;
    }
    m_notifier.emplace(m_handle, NotifierTypeFor(m_stopEvent));
    QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] {
        m_arrived = true;
        // The socket stays ready until the caller reads or writes, and an enabled notifier would
        // keep firing.
        m_notifier->setEnabled(false);
    });
}

SocketWait::ConnectOutcome SocketWait::ConnectResult() const
{
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so a second call would report success.
    if (::getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
    }
    // ECONNRESET gives a connect error of 0 and a connection error; ECONNREFUSED gives the
    // reverse.
    if (error == ECONNRESET || error == EPIPE) {
        return ConnectOutcome{0, WsaErrorFromErrno(error)};
    }
    return ConnectOutcome{error == 0 ? 0 : WsaErrorFromErrno(error), 0};
}
