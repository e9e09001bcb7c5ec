#pragma once

#include "platform/net/WaitFrame.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The wait of the HTTP library's transfers, the way a blocking socket call
// waits: until the thread's frame is due it watches the library's sockets
// alone and handles nothing; from then on it runs a local event loop that
// handles everything but user input, woken by the library's sockets and its
// timer.
class TransferWait {
public:
    explicit TransferWait(CURLM* multi);
    ~TransferWait();
    TransferWait(const TransferWait&) = delete;
    TransferWait& operator=(const TransferWait&) = delete;

    // Runs the multi's one transfer until it is done (its code) or cancelled
    // says true (nothing). cancelled is asked once before the first sleep and
    // after every wake-up.
    std::optional<CURLcode> Run(const std::function<bool()>& cancelled);

private:
    using Clock = std::chrono::steady_clock;

    struct Watch {
        int what = CURL_POLL_NONE;
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* self);

    void SetWatch(curl_socket_t socket, int what);
    void WatchWithNotifiers(curl_socket_t socket, Watch& watch);
    void Sleep();
    void WatchAlone(int timeoutMs);
    void HandleNotified();
    void Act(curl_socket_t socket, int events);
    void ActOnDueTimer();
    int MsUntilTimer(int longestMs) const;
    std::optional<CURLcode> Finished();

    CURLM* m_multi;
    std::map<curl_socket_t, Watch> m_watches;
    std::map<curl_socket_t, int> m_notified;
    std::optional<Clock::time_point> m_timerDue;
    bool m_looping = false;
    QEventLoop m_loop;
    WaitFrame m_frame;
    QTimer m_wakeUp;
};
