/*
 * Forks a child process that runs one scripted WHOIS server per plan and reports their ports to
 * the parent through a pipe, as raw 16-bit values. The parent builds the plan list before the
 * fork, so both sides hold the same list and the n-th port read belongs to the n-th plan. A second
 * pipe carries no data: its closing, by the destructor or by the parent's death, is what ends the
 * child. If a pipe, the fork or a server's start fails, the constructor still returns, and Running
 * tells the caller.
 */
#include "bench/SoakServers.h"

#include "tests/support/WhoisServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>

namespace {

using testsupport::ReplyOfLength;
using testsupport::WhoisScenario;
using testsupport::WhoisServer;

constexpr std::size_t kReplyLength = 2000;
constexpr std::size_t kOverLimitLength = 20000;
// What the client is expected to keep of a longer reply: of the 20000 bytes sent, the bytes field
// should show 16384.
constexpr std::size_t kReplyLimit = 16384;
constexpr std::size_t kBeforeReset = 300;

// The child uses only the scenario; the parent copies the other fields into its SoakServer
// entries. The name points to a string literal, so the copied pointer outlives the plan.
struct Plan {
    SoakKind kind;
    const char* name;
    WhoisScenario scenario;
    std::string expectedBytesField;
};

// The order is the order of the ports in the pipe. Running calls this again just for the count, so
// a new plan needs no change there.
std::vector<Plan> Plans()
{
    return {
        {SoakKind::Reply, "reply", WhoisScenario::ReplyThenClose(ReplyOfLength(kReplyLength)),
         std::to_string(kReplyLength)},
        {SoakKind::Pieces, "pieces", WhoisScenario::ReplyInPieces(ReplyOfLength(kReplyLength), 250, 1),
         std::to_string(kReplyLength)},
        {SoakKind::OverLimit, "over the limit", WhoisScenario::ReplyThenClose(ReplyOfLength(kOverLimitLength)),
         std::to_string(kReplyLimit)},
        {SoakKind::Reset, "reset", WhoisScenario::ResetAfter(ReplyOfLength(kReplyLength), kBeforeReset, 1),
         std::to_string(kBeforeReset)},
        {SoakKind::EarlyClose, "early close", WhoisScenario::CloseAtOnce(), "Error"},
        {SoakKind::Silent, "silent", WhoisScenario::SilentServer(), "Error"},
    };
}

// The child: serves until the parent closes the stop pipe or goes away.
[[noreturn]] void ServeUntilStopped(const std::vector<Plan>& plans, int portsOut, int stopIn)
{
    std::vector<std::unique_ptr<WhoisServer>> servers;
    for (const Plan& plan : plans) {
        servers.push_back(std::make_unique<WhoisServer>(plan.scenario));
        const std::uint16_t port = servers.back()->Port();
        // Two bytes go into a pipe whole or not at all, so any other result is a failure. _exit
        // keeps the child from running the exit handlers and flushing the stdio buffers it
        // inherited from the parent.
        if (write(portsOut, &port, sizeof port) != sizeof port) {
            _exit(1);
        }
    }
    close(portsOut);
    char ignored = 0;
    // Nothing is ever written to this pipe, so the read blocks until the last write end closes and
    // then returns 0.
    while (read(stopIn, &ignored, 1) > 0) {
    }
    // _exit runs no destructors, so the servers have to be destroyed here.
    servers.clear();
    _exit(0);
}

}  // namespace

SoakServers::SoakServers()
{
    std::array<int, 2> ports{-1, -1};
    std::array<int, 2> stop{-1, -1};
    if (pipe(ports.data()) != 0) {
        return;
    }
    if (pipe(stop.data()) != 0) {
        close(ports[0]);
        close(ports[1]);
        return;
    }
    const std::vector<Plan> plans = Plans();
    m_child = fork();
    if (m_child == 0) {
        close(ports[0]);
        // Without this the child would itself hold a write end of its stop pipe, and its read
        // would never see the end.
        close(stop[1]);
        ServeUntilStopped(plans, ports[1], stop[0]);
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 instead
    // of blocking for good.
    close(ports[1]);
    close(stop[0]);
    m_stop = stop[1];
    for (const Plan& plan : plans) {
        std::uint16_t port = 0;
        // After a failed fork m_child is -1 and nothing is read; a short read likewise ends the
        // list early.
        if (m_child < 0 || read(ports[0], &port, sizeof port) != sizeof port) {
            break;
        }
        m_servers.push_back(SoakServer{plan.kind, plan.name, port, plan.expectedBytesField});
    }
    close(ports[0]);
    // Added even when the loop broke off, so a non-empty list does not mean that the servers
    // started.
    m_servers.push_back(SoakServer{SoakKind::Refused, "refused port", testsupport::RefusingPort(), ""});
}

SoakServers::~SoakServers()
{
    // Must come before waitpid: the child exits only once this end is closed, so the other order
    // would wait forever.
    if (m_stop >= 0) {
        close(m_stop);
    }
    if (m_child > 0) {
        int status = 0;
        waitpid(m_child, &status, 0);
    }
}

// Six plans and the refused port make 7 entries; fewer mean that some port never arrived.
bool SoakServers::Running() const { return m_child > 0 && m_servers.size() == Plans().size() + 1; }

const std::vector<SoakServer>& SoakServers::Servers() const { return m_servers; }
