#include "platform/net/TransferWait.h"

#include "platform/net/WaitEvents.h"

#include <poll.h>

#include <vector>

TransferWait::TransferWait(CURLM* multi) : m_multi(multi)
{
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &TransferWait::OnSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &TransferWait::OnTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
}

// The multi outlives the wait and still closes its sockets: it must not call back.
TransferWait::~TransferWait()
{
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, nullptr);
}

std::optional<CURLcode> TransferWait::Run(const std::function<bool()>& cancelled)
{
    ActOnDueTimer();
    for (;;) {
        if (const std::optional<CURLcode> done = Finished()) {
            return done;
        }
        if (cancelled()) {
            return std::nullopt;
        }
        Sleep();
    }
}

int TransferWait::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<TransferWait*>(self)->SetWatch(socket, what);
    return 0;
}

int TransferWait::OnTimer(CURLM*, long timeoutMs, void* self)
{
    auto& wait = *static_cast<TransferWait*>(self);
    if (timeoutMs < 0) {
        wait.m_timerDue.reset();
    } else {
        wait.m_timerDue = Clock::now() + std::chrono::milliseconds(timeoutMs);
    }
    return 0;
}

void TransferWait::SetWatch(curl_socket_t socket, int what)
{
    m_notified.erase(socket);
    if (what == CURL_POLL_REMOVE) {
        m_watches.erase(socket);
        return;
    }
    Watch& watch = m_watches[socket];
    watch.what = what;
    if (m_looping) {
        WatchWithNotifiers(socket, watch);
    }
}

// A notifier that fired stays off until the library has acted on its event.
void TransferWait::WatchWithNotifiers(curl_socket_t socket, Watch& watch)
{
    const auto update = [this, socket](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type,
                                       bool wanted, int event) {
        if (wanted && !notifier) {
            notifier = std::make_unique<QSocketNotifier>(socket, type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, socket, event, &notifier] {
                m_notified[socket] |= event;
                notifier->setEnabled(false);
            });
        }
        if (notifier) {
            notifier->setEnabled(wanted);
        }
    };
    update(watch.read, QSocketNotifier::Read, (watch.what & CURL_POLL_IN) != 0, CURL_CSELECT_IN);
    update(watch.write, QSocketNotifier::Write, (watch.what & CURL_POLL_OUT) != 0, CURL_CSELECT_OUT);
}

void TransferWait::Sleep()
{
    if (!m_looping && !m_frame.Due()) {
        WatchAlone(MsUntilTimer(m_frame.MillisecondsUntilDue()));
        return;
    }
    if (!m_looping) {
        m_looping = true;
        for (auto& [socket, watch] : m_watches) {
            WatchWithNotifiers(socket, watch);
        }
    }
    const int timerMs = MsUntilTimer(-1);
    if (timerMs >= 0) {
        m_wakeUp.start(timerMs);
    }
    HandleWaitEvents(m_loop, WaitForEvents::Yes);
    m_frame.Handled();
    m_wakeUp.stop();
    HandleNotified();
    ActOnDueTimer();
}

// Waits for the sockets without the event loop, at most timeoutMs (-1: no limit).
void TransferWait::WatchAlone(int timeoutMs)
{
    std::vector<pollfd> watched;
    for (const auto& [socket, watch] : m_watches) {
        const short events = static_cast<short>(((watch.what & CURL_POLL_IN) ? POLLIN : 0) |
                                                ((watch.what & CURL_POLL_OUT) ? POLLOUT : 0));
        watched.push_back(pollfd{socket, events, 0});
    }
    if (::poll(watched.data(), watched.size(), timeoutMs) > 0) {
        for (const pollfd& entry : watched) {
            const int events = ((entry.revents & (POLLIN | POLLHUP | POLLERR)) ? CURL_CSELECT_IN : 0) |
                               ((entry.revents & POLLOUT) ? CURL_CSELECT_OUT : 0) |
                               ((entry.revents & POLLERR) ? CURL_CSELECT_ERR : 0);
            if (events != 0) {
                Act(entry.fd, events);
            }
        }
    }
    ActOnDueTimer();
}

void TransferWait::HandleNotified()
{
    std::map<curl_socket_t, int> notified;
    notified.swap(m_notified);
    for (const auto& [socket, events] : notified) {
        Act(socket, events);
    }
    for (auto& [socket, watch] : m_watches) {
        WatchWithNotifiers(socket, watch);
    }
}

void TransferWait::Act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
}

void TransferWait::ActOnDueTimer()
{
    while (m_timerDue && *m_timerDue <= Clock::now()) {
        m_timerDue.reset();
        Act(CURL_SOCKET_TIMEOUT, 0);
    }
}

// The milliseconds until the library's timer is due, rounded up, within
// longestMs (-1: no limit); -1 when there is no timer and no limit.
int TransferWait::MsUntilTimer(int longestMs) const
{
    if (!m_timerDue) {
        return longestMs;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_timerDue - Clock::now()).count();
    const int timerMs = static_cast<int>(std::max<decltype(left)>(left, 0));
    return longestMs < 0 ? timerMs : std::min(timerMs, longestMs);
}

std::optional<CURLcode> TransferWait::Finished()
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return std::nullopt;
}
