// The reply reader against a peer that plays a script: pieces and pauses,
// more than the reader takes, then a close, a reset or silence. Whatever the
// script, the reader returns what arrived, in order, never more than it may
// take, and ends for the reason the peer gave.

#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "query/ReplyReader.h"
#include "query/TimeoutSocket.h"
#include "tests/fuzz/ScriptedPeer.h"

#include <QCoreApplication>

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using fuzzpeer::Ending;

// The deadline runs on a clock this many times fast: a silent peer costs a
// few milliseconds, and any other script ends long before its deadline.
constexpr UINT kClockScale = 1000;
constexpr UINT kSilentDeadlineMs = 3000;
constexpr UINT kHangDeadlineMs = 30000000;

fuzzpeer::ScriptedPeer* peer = nullptr;

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "reply reader: %s\n", what);
        std::abort();
    }
}

bool EndsGracefully(Ending ending) { return ending == Ending::Close || ending == Ending::HalfClose; }

// Drops the connection with a reset, so a minute of runs leaves no
// connections waiting out their close and uses up no local ports.
void Drop(CTimeoutSocket& socket)
{
    const linger abortive{1, 0};
    setsockopt(socket.m_hSocket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    socket.Close();
}

void CheckRead(const fuzzpeer::Script& script, const ReplyRead& read, int error, const std::vector<char>& buffer,
               std::size_t written)
{
    const int n = read.nReceived;
    Require(n <= script.capacity, "more bytes than the reader may take");
    for (int i = 0; i < n; ++i) {
        Require(buffer[static_cast<std::size_t>(i)] == fuzzpeer::PeerByte(static_cast<std::size_t>(i)),
                "the bytes are not the ones the peer wrote, in order");
    }
    Require(n <= 0 || static_cast<std::size_t>(n) <= written, "more bytes than the peer wrote");
    if (!read.bEndedByError) {
        // Full, or everything the peer wrote before it closed.
        Require(n == script.capacity || (EndsGracefully(script.ending) && static_cast<std::size_t>(n) == written),
                "the reading ended early without an error");
        return;
    }
    Require(n != 0, "an error with a count of 0");
    Require((error == WSAECONNRESET && script.ending == Ending::Reset) ||
                (error == WSAEINTR && script.ending == Ending::Silent),
            "the error does not match how the peer ended");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "reply_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static fuzzpeer::ScriptedPeer scriptedPeer;
    peer = &scriptedPeer;
    netseams::SetTimerClockScale(kClockScale);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzpeer::Script script = fuzzpeer::ReadScript(data, size);
    peer->Play(script);

    CTimeoutSocket socket;
    Require(socket.Create(), "no socket");
    Require(socket.Connect("127.0.0.1", peer->Port()), "no connection to the peer");
    peer->Start();
    // The deadline starts after the connect, so only the reading can meet it.
    const UINT deadline = script.ending == Ending::Silent ? kSilentDeadlineMs : kHangDeadlineMs;
    Require(socket.SetTimeOut(deadline) != 0, "no deadline");
    std::vector<char> buffer(static_cast<std::size_t>(script.capacity));
    const ReplyRead read = ReceiveReply(socket, buffer.data(), script.capacity);
    const int error = WSAGetLastError();
    Require(socket.KillTimeOut(), "the deadline was not running");
    Drop(socket);

    CheckRead(script, read, error, buffer, peer->Finish());
    return 0;
}
