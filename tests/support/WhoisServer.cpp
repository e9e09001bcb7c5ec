/*
 * Plays WHOIS servers that answer, stall, hang up or reset, and offers ports where a connect hangs
 * or is refused. WhoisServer's loop passes each connection to Handle, which reads and records the
 * request, then acts out the one scenario fixed at construction. Handle owns the descriptor and
 * ends it with a plain close or a reset. The recorded requests are guarded by the mutex, since
 * callers may read them while connections are served.
 */
#include "tests/support/WhoisServer.h"

#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr int longestWaitMs = ConnectionLoop::kLongestWaitMs;

// Port 0 asks bind for a free port.
sockaddr_in LoopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

void ResetConnection(int connection)
{
    // Lingering for zero seconds makes close drop unsent data and send a reset, so the client sees
    // an error and not a normal end of the reply.
    const linger abortive{1, 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    close(connection);
}

}  // namespace

WhoisScenario WhoisScenario::ReplyThenClose(std::string reply)
{
    // The values here and in the functions below follow the order of the fields: action, reply,
    // piece size, pause, bytes before the reset. Reordering the fields would change their meaning.
    return WhoisScenario{Action::Reply, std::move(reply), 0, 0, 0};
}

WhoisScenario WhoisScenario::ReplyInPieces(std::string reply, std::size_t pieceSize, int pauseMs)
{
    return WhoisScenario{Action::Reply, std::move(reply), pieceSize, pauseMs, 0};
}

WhoisScenario WhoisScenario::SilentServer() { return WhoisScenario{Action::Silent, {}, 0, 0, 0}; }

WhoisScenario WhoisScenario::CloseAtOnce() { return WhoisScenario{Action::CloseWithoutReply, {}, 0, 0, 0}; }

WhoisScenario WhoisScenario::ResetAfter(std::string reply, std::size_t bytesBeforeReset, int pauseMs)
{
    return WhoisScenario{Action::ResetAfterPart, std::move(reply), 0, pauseMs, bytesBeforeReset};
}

WhoisScenario WhoisScenario::ResetAtAccept() { return WhoisScenario{Action::ResetAtAccept, {}, 0, 0, 0}; }

WhoisServer::WhoisServer(WhoisScenario scenario)
    : m_scenario(std::move(scenario)), m_loop("the local WHOIS server could not start")
{
    m_loop.Start([this](int connection) { Handle(connection); });
}

WhoisServer::~WhoisServer() { Stop(); }

std::uint16_t WhoisServer::Port() const { return m_loop.Port(); }

std::vector<std::string> WhoisServer::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void WhoisServer::Stop() { m_loop.Stop(); }

void WhoisServer::Handle(int connection)
{
    // Comes before the read and the recording, so such a connection leaves no entry in Requests.
    if (m_scenario.action == WhoisScenario::Action::ResetAtAccept) {
        ResetConnection(connection);
        return;
    }
    const int noDelay = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const std::string request = ReadRequest(connection);
    {
        const std::lock_guard lock(m_mutex);
        // Recorded before the reply, so a client that has its reply finds its request here. A
        // client that sent nothing adds an empty entry.
        m_requests.push_back(request);
    }
    switch (m_scenario.action) {
    case WhoisScenario::Action::Reply:
        SendReply(connection, m_scenario.reply.size());
        close(connection);
        break;
    case WhoisScenario::Action::Silent:
        WaitForClientClose(connection);
        close(connection);
        break;
    case WhoisScenario::Action::CloseWithoutReply: close(connection); break;
    case WhoisScenario::Action::ResetAfterPart:
        // The cap keeps SendReply within the reply when resetAfter is larger.
        SendReply(connection, std::min(m_scenario.resetAfter, m_scenario.reply.size()));
        // Gives the client time to read the part already sent, since a reset can discard what it
        // has not read yet.
        Pause();
        ResetConnection(connection);
        break;
    // Dealt with at the top; listed so that the switch names every action.
    case WhoisScenario::Action::ResetAtAccept: break;
    }
}

std::string WhoisServer::ReadRequest(int connection) const
{
    std::string request;
    char chunk[4096];
    // The whole text is searched, so a CR LF split between two reads is found. Bytes that came
    // after it in the same read are kept. A close, an error or a failed wait returns what has come
    // so far.
    while (request.find("\r\n") == std::string::npos && m_loop.WaitReadable(connection, longestWaitMs)) {
        const ssize_t received = recv(connection, chunk, sizeof chunk, 0);
        if (received <= 0) {
            break;
        }
        request.append(chunk, static_cast<std::size_t>(received));
    }
    return request;
}

void WhoisServer::SendReply(int connection, std::size_t length) const
{
    // With length 5 and pieceSize 2 the writes are 2, 2 and 1 bytes, with a pause before the
    // second and the third. With pieceSize 0 there is one write; with length 0 there is none.
    const std::size_t piece = m_scenario.pieceSize > 0 ? m_scenario.pieceSize : std::max<std::size_t>(length, 1);
    for (std::size_t offset = 0; offset < length; offset += piece) {
        if (offset > 0) {
            Pause();
        }
        const std::size_t count = std::min(piece, length - offset);
        // MSG_NOSIGNAL turns a write to a client that has gone into an error instead of a SIGPIPE.
        // An error or a short write ends the reply.
        if (send(connection, m_scenario.reply.data() + offset, count, MSG_NOSIGNAL) != static_cast<ssize_t>(count)) {
            return;
        }
    }
}

void WhoisServer::Pause() const { m_loop.Pause(m_scenario.pauseMs); }

void WhoisServer::WaitForClientClose(int connection) const
{
    char chunk[256];
    // Bytes that still arrive are dropped; the loop is there to notice the close.
    while (m_loop.WaitReadable(connection, longestWaitMs) && recv(connection, chunk, sizeof chunk, 0) > 0) {
    }
}

// With a backlog of 0 the accept queue holds one connection: the filler's.
UnansweredListener::UnansweredListener()
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    if (m_listener < 0 || m_filler < 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 0) != 0) {
        throw std::runtime_error("the unanswered listener could not start");
    }
    m_port = LocalPort(m_listener);
    address = LoopbackAddress(m_port);
    // The system completes this connect without an accept, and the connection then stays in the
    // queue. m_filler must stay open as long as the listener is to look full.
    if (connect(m_filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("the unanswered listener's queue could not be filled");
    }
}

UnansweredListener::~UnansweredListener()
{
    close(m_filler);
    close(m_listener);
}

std::uint16_t UnansweredListener::Port() const { return m_port; }

// Binding finds a free port, and no listen follows. Once the probe is closed, a connect there is
// refused as long as nothing else listens on that port.
std::uint16_t RefusingPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(0);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const std::uint16_t port = LocalPort(probe);
    close(probe);
    return port;
}

std::string ReplyOfLength(std::size_t length)
{
    std::string reply;
    reply.reserve(length);
    while (reply.size() < length) {
        // Lines are 64 bytes: 62 equal letters, CR and LF, with the next letter on each line and
        // "a" again after "z". A length of 130 gives a line of a's, a line of b's and "cc" without
        // a line end.
        const char letter = static_cast<char>('a' + (reply.size() / 64) % 26);
        reply += (reply.size() % 64 == 62) ? '\r' : (reply.size() % 64 == 63) ? '\n' : letter;
    }
    return reply;
}

}  // namespace testsupport
