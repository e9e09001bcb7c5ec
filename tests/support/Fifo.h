#pragma once

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A named pipe that a test makes, and the read end it may hold open: a reader
// that reads everything at once, or one that stalls while the pipe fills.
class Fifo {
public:
    explicit Fifo(std::string path) : m_path(std::move(path)), m_made(mkfifo(m_path.c_str(), 0600) == 0) {}
    ~Fifo() { CloseReader(); }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

    // Opens the read end without waiting for a writer; a capacity shrinks the
    // pipe to that many bytes, so a stalled reader is quick to show.
    bool OpenReader(int capacity = 0)
    {
        m_reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return m_reader >= 0 && (capacity == 0 || fcntl(m_reader, F_SETPIPE_SZ, capacity) == capacity);
    }

    void CloseReader()
    {
        if (m_reader >= 0)
            ::close(m_reader);
        m_reader = -1;
    }

    // What the pipe holds now; empty at once when it holds nothing.
    std::string Drain() const
    {
        std::string bytes;
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(m_reader, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<size_t>(count));
        return bytes;
    }

    // With the pipe empty: whether a read finds every writer gone (end of file)
    // rather than a writer that has not written yet.
    bool WritersGone() const
    {
        char byte = 0;
        return ::read(m_reader, &byte, 1) == 0;
    }

private:
    std::string m_path;
    bool m_made = false;
    int m_reader = -1;
};

}  // namespace testsupport
