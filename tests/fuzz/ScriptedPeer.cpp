/*
 * Plays the server's end of a loopback TCP connection as fuzz input dictates. ReadScript turns the
 * input into bounded steps and an ending; Play gives a copy to a thread, which waits for Start,
 * accepts one connection, writes the steps and ends it. Every Play needs its Start before Finish
 * or the destructor, since both join a thread that is waiting for it. The join also lets the
 * caller read the written count without a lock.
 */
#include "tests/fuzz/ScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzzpeer {
namespace {

// Bounds that keep one input quick: the peer writes at most this much and
// pauses at most this long in all, and no wait of it lasts longer.
constexpr std::size_t kMostBytes = 64 * 1024;
constexpr int kMostPauseUs = 20000;
constexpr int kLongestWaitMs = 30000;

// Each step kind scales its five-bit size differently, so a short input can
// write a little, a piece, or more than the reader takes.
constexpr std::size_t kSmallPiece = 1;
constexpr std::size_t kMediumPiece = 16;
constexpr std::size_t kLargePiece = 128;
constexpr int kPauseUnitUs = 100;

[[noreturn]] void Fail(const char* what)
{
    std::perror(what);
    std::abort();
}

// The offset counts from the start of the connection, so successive pieces continue one sequence.
// A result below count means the reader has gone.
std::size_t SendAll(int connection, std::size_t offset, std::size_t count)
{
    std::vector<char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = PeerByte(offset + i);
    }
    std::size_t sent = 0;
    while (sent < count) {
        // MSG_NOSIGNAL turns a write to a closed reader into an error instead of a SIGPIPE that
        // would kill the process. send may take only part, hence the loop.
        const ssize_t n = send(connection, bytes.data() + sent, count - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // the reader has gone
        }
        sent += static_cast<std::size_t>(n);
    }
    return sent;
}

// Until the reader closes its end (or the wait runs out).
void WaitForClose(int connection)
{
    char chunk[512];
    pollfd watched{connection, POLLIN, 0};
    // What arrives is thrown away; recv gives 0 at a close and -1 at a reset. The time limit
    // starts anew with each poll.
    while (poll(&watched, 1, kLongestWaitMs) > 0 && recv(connection, chunk, sizeof chunk, 0) > 0) {
    }
}

void End(int connection, Ending ending)
{
    switch (ending) {
    case Ending::Close: break;
    case Ending::HalfClose:
        // The reader sees the end of the stream now, though it can still send.
        shutdown(connection, SHUT_WR);
        WaitForClose(connection);
        break;
    case Ending::Reset: {
        // Lingering for zero seconds makes close send a reset instead of an orderly end.
        const linger abortive{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        break;
    }
    case Ending::Silent: WaitForClose(connection); break;
    }
    close(connection);
}

}  // namespace

Script ReadScript(const std::uint8_t* data, std::size_t size)
{
    Script script{128, {}, Ending::Close};
    if (size == 0) {
        return script;
    }
    // 0 gives 128, 31 gives 4096, and 33 wraps round to 256.
    script.capacity = (data[0] % 32 + 1) * 128;
    std::size_t bytes = 0;
    int pauseUs = 0;
    for (std::size_t i = 1; i < size; ++i) {
        // For example 0x25 is kind 1 with amount 6: a piece of 96 bytes.
        const int kind = data[i] >> 5;
        const int amount = (data[i] & 31) + 1;
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            const std::size_t unit = kind == 0 ? kSmallPiece : kind == 1 ? kMediumPiece : kLargePiece;
            // bytes never passes kMostBytes, so the subtraction can't wrap; once it is reached,
            // further pieces are empty.
            const std::size_t piece = std::min(unit * static_cast<std::size_t>(amount), kMostBytes - bytes);
            bytes += piece;
            script.steps.push_back(Step{piece, 0});
            break;
        }
        case 3: {
            const int pause = std::min(amount * kPauseUnitUs, kMostPauseUs - pauseUs);
            pauseUs += pause;
            script.steps.push_back(Step{0, pause});
            break;
        }
        default:
            script.ending = kind == 4   ? Ending::Close
                            : kind == 5 ? Ending::HalfClose
                            : kind == 6 ? Ending::Reset
                                        : Ending::Silent;
            return script;
        }
    }
    return script;
}

char PeerByte(std::size_t offset)
{
    // Never periodic, so a piece read twice or skipped shows.
    return static_cast<char>((offset * 2654435761u) >> 13);
}

ScriptedPeer::ScriptedPeer()
{
    // The port stays zero in the bind, so the system picks a free one and getsockname reads it
    // back.
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Fail("the scripted peer could not listen");
    }
    m_port = ntohs(address.sin_port);
}

ScriptedPeer::~ScriptedPeer()
{
    // The thread may still be polling the listener, so it is joined before the close.
    Finish();
    close(m_listener);
}

std::uint16_t ScriptedPeer::Port() const { return m_port; }

void ScriptedPeer::Play(const Script& script)
{
    // Assigning over a joinable thread would terminate the process.
    Finish();
    m_written = 0;
    // A promise can be set only once, so each script gets a new one.
    m_start = std::promise<void>();
    m_thread = std::thread([this, script, started = m_start.get_future()] {
        started.wait();
        Run(script);
    });
}

void ScriptedPeer::Start() { m_start.set_value(); }

std::size_t ScriptedPeer::Finish()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_written;
}

void ScriptedPeer::Run(const Script& script)
{
    pollfd listening{m_listener, POLLIN, 0};
    if (poll(&listening, 1, kLongestWaitMs) <= 0) {
        Fail("no connection came to the scripted peer");
    }
    const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        Fail("the scripted peer could not accept");
    }
    const int noDelay = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    for (const Step& step : script.steps) {
        if (step.pauseUs > 0) {
            usleep(static_cast<useconds_t>(step.pauseUs));
        }
        // A pause has zero bytes: nothing is sent and the loop goes on.
        const std::size_t sent = SendAll(connection, m_written, step.bytes);
        m_written += sent;
        if (sent < step.bytes) {
            break;
        }
    }
    End(connection, script.ending);
}

}  // namespace fuzzpeer
