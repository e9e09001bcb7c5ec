#include "platform/net/TransferWait.h"

#include "platform/net/WaitEvents.h"

#include <QSocketNotifier>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

// The longest the worker sleeps in the library's poll; the library's own
// timers and a wake-up end it sooner.
constexpr int kLongestPollMs = 60000;

// An event descriptor the worker raises once the transfer is over, closed
// with the wait.
class DoneEvent {
public:
    DoneEvent() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~DoneEvent()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    DoneEvent(const DoneEvent&) = delete;
    DoneEvent& operator=(const DoneEvent&) = delete;

    int Fd() const { return m_fd; }
    void Raise() const
    {
        const eventfd_t one = 1;
        while (write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    bool Raised() const
    {
        pollfd entry{m_fd, POLLIN, 0};
        return poll(&entry, 1, 0) > 0;
    }

private:
    int m_fd;
};

}  // namespace

std::optional<CURLcode> PerformTransfer(CURLM* multi, CURL* easy, const std::atomic<bool>& stop)
{
    std::optional<CURLcode> code;
    curl_multi_add_handle(multi, easy);
    while (!code && !stop.load()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
            }
        }
        if (!code && !stop.load()) {
            curl_multi_poll(multi, nullptr, 0, kLongestPollMs, nullptr);
        }
    }
    curl_multi_remove_handle(multi, easy);
    return code;
}

std::optional<CURLcode> TransferWait::Run(CURLM* multi, CURL* easy, const std::function<bool()>& cancelled)
{
    const DoneEvent done;
    if (done.Fd() < 0) {
        return CURLE_FAILED_INIT;
    }
    std::atomic<bool> stop{false};
    std::optional<CURLcode> code;
    std::thread worker([&] {
        code = PerformTransfer(multi, easy, stop);
        done.Raise();
    });
    bool cancel = false;
    while (!done.Raised()) {
        if (!cancel && cancelled()) {
            cancel = true;
            stop.store(true);
            curl_multi_wakeup(multi);
        }
        Sleep(done.Fd());
    }
    worker.join();
    return cancel ? std::nullopt : code;
}

// Until the frame is due the wait watches the worker's end alone; then it
// handles events until that end, a timer or anything else wakes it.
void TransferWait::Sleep(int doneEvent)
{
    if (!m_frame.Due()) {
        pollfd entry{doneEvent, POLLIN, 0};
        poll(&entry, 1, m_frame.MillisecondsUntilDue());
        return;
    }
    const QSocketNotifier notifier(doneEvent, QSocketNotifier::Read);
    WaitForEvents();
    m_frame.Handled();
}

void TransferWait::WaitForEvents() { HandleWaitEvents(m_loop, ::WaitForEvents::Yes); }
