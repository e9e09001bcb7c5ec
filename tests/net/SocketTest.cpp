/*
 * Exercises CSocket against scripted WHOIS servers on the loopback address: exchanges, errors,
 * look-ups made by Connect, descriptor use, and the hook that runs while a call blocks.
 * ScriptedSocket lets a test act from inside that hook, mostly to cancel the call, since a silent
 * server would never end it. Errors are read through WSAGetLastError right after the failing call,
 * before another call can replace them.
 */
#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketLibrary.h"
#include "tests/net/PaintCounter.h"
#include "tests/support/OneProcessor.h"
#include "tests/support/WhoisServer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

// A blocking socket whose wait hook a test can script.
class ScriptedSocket : public CSocket {
public:
    // Runs within the blocking call, on the same socket, before the base hook.
    std::function<void(ScriptedSocket&)> onPending;
    // Counts the runs of every blocking call, Connect included, so a test interested in one call
    // sets it back to zero first.
    int hookRuns = 0;

protected:
    BOOL OnMessagePending() override
    {
        ++hookRuns;
        // Calling an empty std::function would throw, and most of the socket's life passes before
        // a test sets one.
        if (onPending) {
            onPending(*this);
        }
        return CSocket::OnMessagePending();
    }
};

// The directory being read has a descriptor of its own, which is counted too. It is there on every
// call, so comparing two results cancels it out.
int OpenDescriptors()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

class SocketTest : public testing::Test {
protected:
    void TearDown() override { netseams::ResetNetSeams(); }

    // A failed ASSERT leaves only this helper and not the test that called it; the same holds for
    // SendText.
    static void ConnectTo(CSocket& socket, const WhoisServer& server)
    {
        ASSERT_TRUE(socket.Create());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port())) << WSAGetLastError();
    }

    static void SendText(CSocket& socket, const std::string& text)
    {
        ASSERT_EQ(socket.Send(text.data(), static_cast<int>(text.size())), static_cast<int>(text.size()));
    }
};

TEST_F(SocketTest, ExchangeSendsTheExactBytesAndReadsTheReply)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("Domain: example.ac\r\n"));
    CSocket socket;
    ConnectTo(socket, server);
    // The spaces are deliberate input: the server must receive them untrimmed, as the last check
    // shows.
    SendText(socket, "  example.ac \r\n");
    char buffer[256];
    const int received = socket.Receive(buffer, sizeof buffer);
    ASSERT_GT(received, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "Domain: example.ac\r\n");
    // Zero is the peer's orderly close, once the reply has been read.
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 0);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"  example.ac \r\n"});
}

TEST_F(SocketTest, ConnectByResolvedName)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    WhoisServer server(WhoisScenario::ReplyThenClose("ok"));
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_TRUE(socket.Connect("whois.example.test", server.Port()));
}

// A connect right after a look-up of the same name goes where that look-up
// pointed without asking again; another name is asked.
TEST_F(SocketTest, ConnectAsksOnlyForANameNotJustResolved)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    netseams::SetHostEntry("other.example.test", "127.0.0.1");
    WhoisServer server(WhoisScenario::ReplyThenClose("ok"));
    for (const auto& [name, asked] : {std::pair{"whois.example.test", 0}, std::pair{"other.example.test", 1}}) {
        // Repeated in each round, so that this name is the last one resolved whichever name the
        // round connects to.
        ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
        // Taken after the look-up above, so only what Connect asks is counted: 0 for the same
        // name, 1 for the other.
        const int before = netseams::HostLookupsAsked();
        CSocket socket;
        ASSERT_TRUE(socket.Create());
        EXPECT_TRUE(socket.Connect(name, server.Port())) << name;
        EXPECT_EQ(netseams::HostLookupsAsked() - before, asked) << name;
    }
}

// A server that could not be reached may have moved: after a failed connect
// its name is looked up again, and the connect's error is the one it gave.
TEST_F(SocketTest, FailedConnectHasTheNameLookedUpAgain)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    // Has the name remembered. Had the connect below not failed, the last look-up could be
    // answered from memory and the difference would be 0.
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("whois.example.test", testsupport::RefusingPort()));
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    const int before = netseams::HostLookupsAsked();
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
    EXPECT_EQ(netseams::HostLookupsAsked() - before, 1);
}

TEST_F(SocketTest, RefusedConnectionGivesConnectionRefused)
{
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("127.0.0.1", testsupport::RefusingPort()));
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST_F(SocketTest, UnresolvableHostGivesInvalidArgument)
{
    netseams::SetHostUnknown("nowhere.example.test");
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("nowhere.example.test", 43));
    // Connect reports an unknown host as an invalid argument, not as the resolver's own error.
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(SocketTest, CallsWithoutASocketFail)
{
    // Create is left out on purpose, so the object has no socket behind it.
    CSocket socket;
    char buffer[4];
    EXPECT_FALSE(socket.Connect("127.0.0.1", 43));
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(SocketTest, PeerCloseWithoutAByteReceivesZero)
{
    WhoisServer server(WhoisScenario::CloseAtOnce());
    CSocket socket;
    ConnectTo(socket, server);
    SendText(socket, "q\r\n");
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 0);
}

TEST_F(SocketTest, SendingToAClosedPeerFailsWithoutSigpipe)
{
    WhoisServer server(WhoisScenario::CloseAtOnce());
    CSocket socket;
    ConnectTo(socket, server);
    SendText(socket, "q\r\n");
    char buffer[64];
    // Zero shows that the peer has closed before the sending starts.
    ASSERT_EQ(socket.Receive(buffer, sizeof buffer), 0);
    const std::string block(65536, 'x');
    int result = 0;
    // The first sends can succeed, because the system takes the bytes before the peer's reset
    // comes back. Up to ten blocks of 64 KiB give it time to arrive, and the loop stops at the
    // first error.
    for (int attempt = 0; attempt < 10 && result != SOCKET_ERROR; ++attempt) {
        result = socket.Send(block.data(), static_cast<int>(block.size()));
    }
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

// A server that accepts and resets at once: the connect succeeds, since the
// connection was made, and the reset fails the next call, whichever it is.
// With both ends on one processor the reset often comes before the connect's
// outcome is read.
TEST_F(SocketTest, AcceptThenResetConnectsAndFailsTheNextCall)
{
    const testsupport::OneProcessor oneProcessor;
    WhoisServer server(WhoisScenario::ResetAtAccept());
    int failedConnects = 0;
    int nextCallsNotReset = 0;
    for (int attempt = 0; attempt < 400; ++attempt) {
        CSocket socket;
        ASSERT_TRUE(socket.Create());
        // Counted and not asserted, so that the failure message shows how many of the 400 attempts
        // went wrong.
        if (!socket.Connect("127.0.0.1", server.Port())) {
            ++failedConnects;
            continue;
        }
        char buffer[16];
        // Every other attempt receives first, as a peer that speaks first would be read.
        const bool sendFirst = attempt % 2 == 0;
        int result = sendFirst ? socket.Send("q\r\n", 3) : socket.Receive(buffer, sizeof buffer);
        // The send may get through before the reset arrives; the receive after it then has to
        // report the reset.
        if (sendFirst && result != SOCKET_ERROR) {
            result = socket.Receive(buffer, sizeof buffer);
        }
        // Adds nothing only if the call failed and did so with a reset; a success or any other
        // error counts.
        nextCallsNotReset += result == SOCKET_ERROR && WSAGetLastError() == WSAECONNRESET ? 0 : 1;
    }
    EXPECT_EQ(failedConnects, 0) << "of 400";
    EXPECT_EQ(nextCallsNotReset, 0) << "of 400";
}

TEST_F(SocketTest, CancelledWaitFailsWithInterrupted)
{
    WhoisServer server(WhoisScenario::SilentServer());
    ScriptedSocket socket;
    ConnectTo(socket, server);
    // Set only after the connect, whose own wait would otherwise be cancelled.
    socket.onPending = [](ScriptedSocket& self) {
        EXPECT_TRUE(self.IsBlocking());
        self.CancelBlockingCall();
    };
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINTR);
    // The cancelled call must leave the socket free for the next one.
    EXPECT_FALSE(socket.IsBlocking());
}

TEST_F(SocketTest, HookRunsBeforeTheWaitSleeps)
{
    WhoisServer server(WhoisScenario::SilentServer());
    ScriptedSocket socket;
    ConnectTo(socket, server);
    socket.onPending = [](ScriptedSocket& self) { self.CancelBlockingCall(); };
    // Connect may have run the hook already.
    socket.hookRuns = 0;
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    // One run is enough to cancel. The server sends nothing, so a wait that slept before running
    // the hook would have had nothing to wake it.
    EXPECT_EQ(socket.hookRuns, 1);
}

TEST_F(SocketTest, NestedBlockingCallFailsInProgress)
{
    WhoisServer server(WhoisScenario::SilentServer());
    ScriptedSocket socket;
    // Neither 0 nor SOCKET_ERROR, so a hook that never ran can't pass for a result.
    int nestedResult = -2;
    int nestedError = 0;
    ConnectTo(socket, server);
    socket.onPending = [&](ScriptedSocket& self) {
        char inner[8];
        nestedResult = self.Receive(inner, sizeof inner);
        nestedError = WSAGetLastError();
        self.CancelBlockingCall();
    };
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    // The nested call gives 0, as at a peer's close; only the error code tells the two apart.
    EXPECT_EQ(nestedResult, 0);
    EXPECT_EQ(nestedError, WSAEINPROGRESS);
}

TEST_F(SocketTest, CreateConnectCloseCyclesLeaveNoDescriptorOpen)
{
    const int before = OpenDescriptors();
    {
        WhoisServer server(WhoisScenario::ReplyThenClose("ok"));
        CSocket socket;
        // The same object is created anew after each Close. A descriptor lost per cycle would
        // leave 200 behind.
        for (int cycle = 0; cycle < 200; ++cycle) {
            ASSERT_TRUE(socket.Create());
            ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
            socket.Close();
        }
    }
    // The server and the socket have gone with the block above, so the count must match exactly.
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SocketTest, CreatingAgainClosesThePreviousSocket)
{
    const int before = OpenDescriptors();
    {
        CSocket socket;
        for (int cycle = 0; cycle < 20; ++cycle) {
            ASSERT_TRUE(socket.Create());
        }
        // Twenty creates leave one descriptor, which goes when the object is destroyed.
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SocketTest, WindowsRepaintWhileACallWaits)
{
    PaintCounter window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WhoisServer server(WhoisScenario::SilentServer());
    ScriptedSocket socket;
    ConnectTo(socket, server);
    // Taken after the connect, since waiting there may paint the window as well.
    const int paintsBefore = window.paints;
    // Only queues the paint, so it happens during Receive or not at all.
    window.update();
    socket.onPending = [&](ScriptedSocket& self) {
        if (window.paints > paintsBefore) {
            self.CancelBlockingCall();
        }
    };
    QTimer safety;  // ends the wait should the paint never come
    safety.setSingleShot(true);
    // The timer too fires only if the wait handles events.
    QObject::connect(&safety, &QTimer::timeout, [&] { socket.CancelBlockingCall(); });
    safety.start(10000);
    char buffer[64];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    // Receive fails in the same way when the timer cancels it, so this check is the one that tells
    // whether the window was painted.
    EXPECT_GT(window.paints, paintsBefore);
}

}  // namespace
