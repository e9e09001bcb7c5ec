#include "rdap/AnswerWork.h"

#include "platform/net/WorkerWait.h"

#include <memory>
#include <utility>

namespace {

// Answers up to this size are worked on where they are: a 20 KB answer's
// parse and render took 1.5 ms of its look-up through the worker, the
// hand-overs there and back included, and take 1.25 ms so (bench
// RdapSession/20480, the steps timed). A 64 KB answer's parse and render
// hold the window's events about 4 ms.
constexpr std::size_t kMostBytesWorkedInPlace = 64 * 1024;

}  // namespace

void WorkOnAnswer(std::size_t answerBytes, const std::function<void()>& job)
{
    if (answerBytes <= kMostBytesWorkedInPlace) {
        job();
        return;
    }
    RunWhileWaiting(job);
}

void ReleaseAnswer(std::string body, JsonParse answer)
{
    if (body.size() <= kMostBytesWorkedInPlace) {
        return;
    }
    // Freeing a 386 KB answer's tree held the window 1.7 ms of its look-up
    // (bench RdapSession/395264, the steps timed). The job is not waited for.
    auto held = std::make_shared<std::pair<std::string, JsonParse>>(std::move(body), std::move(answer));
    WorkerJob release([held = std::move(held)]() mutable { held.reset(); });
}
