#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The kinds of server the soak meets, each on its own port.
enum class SoakKind { Reply, Pieces, OverLimit, Reset, EarlyClose, Silent, Refused };

struct SoakServer {
    SoakKind kind;
    const char* name;
    std::uint16_t port;
    // What the bytes-received field shows after a session with it.
    std::string expectedBytesField;
};

// Local WHOIS servers of every kind in a child process, so their threads and
// descriptors never count as the client's. They stop with the object.
class SoakServers {
public:
    // Call before the process starts any thread: the child is forked.
    SoakServers();
    ~SoakServers();
    SoakServers(const SoakServers&) = delete;
    SoakServers& operator=(const SoakServers&) = delete;

    bool Running() const;
    const std::vector<SoakServer>& Servers() const;

private:
    pid_t m_child = -1;
    int m_stop = -1;  // the child runs until this pipe closes
    std::vector<SoakServer> m_servers;
};
