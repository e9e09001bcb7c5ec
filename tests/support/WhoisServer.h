#pragma once

#include "tests/support/ConnectionLoop.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// What the local WHOIS server does with each connection once it has read the
// request line (everything up to CR LF, or up to the client's close), unless
// it resets the connection at once.
struct WhoisScenario {
    enum class Action {
        Reply,              // send the reply, then close
        Silent,             // send nothing; wait until the client closes or the server stops
        CloseWithoutReply,  // close at once, without a byte
        ResetAfterPart,     // send the first bytes of the reply, then reset the connection
        ResetAtAccept,      // reset the connection as soon as it is accepted, reading nothing
    };

    Action action = Action::Reply;
    std::string reply;
    std::size_t pieceSize = 0;   // 0: the reply in one write; otherwise writes of this size
    int pauseMs = 0;             // pause between two writes, and before a reset
    std::size_t resetAfter = 0;  // ResetAfterPart: bytes sent before the reset

    static WhoisScenario ReplyThenClose(std::string reply);
    static WhoisScenario ReplyInPieces(std::string reply, std::size_t pieceSize, int pauseMs);
    static WhoisScenario SilentServer();
    static WhoisScenario CloseAtOnce();
    static WhoisScenario ResetAfter(std::string reply, std::size_t bytesBeforeReset, int pauseMs);
    static WhoisScenario ResetAtAccept();
};

// A WHOIS server on 127.0.0.1 at an ephemeral port, serving one connection at
// a time on its own thread from construction until Stop or destruction. Every
// wait on a connection is bounded, so a client that goes wrong cannot hang the
// server; between connections it waits for the next one, however long, until
// stopped.
class WhoisServer {
public:
    explicit WhoisServer(WhoisScenario scenario);
    ~WhoisServer();
    WhoisServer(const WhoisServer&) = delete;
    WhoisServer& operator=(const WhoisServer&) = delete;

    std::uint16_t Port() const;
    // The exact bytes each connection sent, in the order of the connections.
    std::vector<std::string> Requests() const;
    void Stop();

private:
    void Handle(int connection);
    std::string ReadRequest(int connection) const;
    void SendReply(int connection, std::size_t length) const;
    void Pause() const;
    void WaitForClientClose(int connection) const;

    WhoisScenario m_scenario;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    // Last, so its thread ends before what the thread uses goes.
    ConnectionLoop m_loop;
};

// A loopback listener that never accepts and whose accept queue is already
// full, so the system drops every further connection request: a connect to it
// waits until the client gives up, like a connect to a host that never answers.
class UnansweredListener {
public:
    UnansweredListener();
    ~UnansweredListener();
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    std::uint16_t Port() const;

private:
    int m_listener = -1;
    int m_filler = -1;
    std::uint16_t m_port = 0;
};

// A loopback port where nothing listens, so a connect there is refused.
std::uint16_t RefusingPort();

// A printable reply of exactly this many bytes, in lines ending with CR LF.
std::string ReplyOfLength(std::size_t length);

}  // namespace testsupport
