#pragma once

#include "platform/net/WaitFrame.h"

#include <curl/curl.h>

#include <QEventLoop>

#include <atomic>
#include <functional>
#include <optional>

// The wait of an HTTP library transfer, the way a blocking socket call waits.
// The transfer itself runs on a worker thread, so nothing it does (reading
// the CA store, the handshake's arithmetic, name look-ups) holds up the
// window; the calling thread waits for its end alone until the thread's
// frame is due and from then on runs a local event loop that handles
// everything but user input.
class TransferWait {
public:
    TransferWait() = default;
    TransferWait(const TransferWait&) = delete;
    TransferWait& operator=(const TransferWait&) = delete;

    // Runs the easy handle's transfer on the multi until it is done (its
    // code) or cancelled says true (nothing). cancelled is asked once before
    // the first sleep and after every wake-up; once it said true the wait
    // still lasts until the worker has let go of the handles.
    std::optional<CURLcode> Run(CURLM* multi, CURL* easy, const std::function<bool()>& cancelled);

private:
    void Sleep(int doneEvent);
    void WaitForEvents();

    QEventLoop m_loop;
    WaitFrame m_frame;
};

// The transfer as the worker runs it: until it is done, or until stop is set
// and the multi woken up.
std::optional<CURLcode> PerformTransfer(CURLM* multi, CURL* easy, const std::atomic<bool>& stop);
