#pragma once

#include <sched.h>

namespace testsupport {

// Keeps the calling thread, and every thread it starts meanwhile, on the
// processor it runs on now, so that a test's two ends of a connection take
// turns on one processor; the thread's processors are given back at the end.
class OneProcessor {
public:
    OneProcessor()
    {
        m_saved = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor()
    {
        if (m_saved) {
            sched_setaffinity(0, sizeof m_before, &m_before);
        }
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_before{};
    bool m_saved = false;
};

}  // namespace testsupport
