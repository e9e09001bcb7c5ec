#include "rdap/AnswerWork.h"

#include "platform/net/WorkerWait.h"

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
