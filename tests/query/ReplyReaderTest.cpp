/*
 * Runs ReceiveReply against a local whois server that plays one scenario per case: a full reply,
 * small pieces, an early close, a reset or silence. Each case opens a socket with a deadline,
 * sends a query and reads until the server closes, the buffer is full or an error ends the read.
 * The byte count, the error flag, the error code and the bytes themselves are then checked.
 */
#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/ThreadTimer.h"
#include "query/ReplyReader.h"
#include "query/TimeoutSocket.h"
#include "tests/support/WhoisServer.h"

#include "tests/support/FastTimers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::ReplyOfLength;
using testsupport::WhoisScenario;
using testsupport::WhoisServer;

constexpr int replyCapacity = 16384;
// Longer than replyCapacity by 3616 bytes, so the reader has to stop at a full buffer while the
// server still has data; that counts as a normal end, not an error.
const std::string longReply = ReplyOfLength(20000);

struct ReadCase {
    const char* name;
    WhoisScenario scenario;
    UINT deadlineMs;  // on the fast clock: 1000 ms pass in 1 ms
    // Bytes kept, even when an error ended the read: the reset case expects 300 together with an
    // error. SOCKET_ERROR is expected when the error came before the first byte.
    int expectedCount;
    BOOL expectedError;
    // Compared only if expectedError is set; the other cases put 0 here as a filler.
    int expectedErrorCode;
    std::string expectedBytes;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// FastTimersTest already brings the GoogleTest fixture base, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class ReplyReaderTest : public testsupport::FastTimersTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReplyReaderTest, ReadsUntilCloseFullOrError)
{
    const ReadCase& c = GetParam();
    WhoisServer server(c.scenario);
    CTimeoutSocket socket;
    ASSERT_TRUE(socket.Create());
    // Set before Connect, so one deadline spans connecting, sending and reading.
    ASSERT_NE(socket.SetTimeOut(c.deadlineMs), 0u);
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    ASSERT_EQ(socket.Send("q\r\n", 3), 3);
    std::vector<char> buffer(replyCapacity + 1);

    const ReplyRead read = ReceiveReply(socket, buffer.data(), replyCapacity);
    // Fetched before KillTimeOut and the checks, since a later call could replace the thread's
    // last error.
    const int error = WSAGetLastError();
    socket.KillTimeOut();

    EXPECT_EQ(read.nReceived, c.expectedCount);
    EXPECT_EQ(read.bEndedByError, c.expectedError);
    if (c.expectedError) {
        EXPECT_EQ(error, c.expectedErrorCode);
    }
    // Guards the cast below: SOCKET_ERROR is negative and would turn into a huge length.
    if (read.nReceived > 0) {
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(read.nReceived)), c.expectedBytes);
    }
}

constexpr UINT ample = 60000000;  // a minute on the fast clock: never reached
constexpr UINT brief = 500000;    // half a second on the fast clock: the first piece is there long before

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ReplyReaderTest,
    testing::Values(ReadCase{"ReplyThenClose", WhoisScenario::ReplyThenClose("Domain: a.ac\r\n"), ample, 14, FALSE, 0,
                             "Domain: a.ac\r\n"},
                    ReadCase{"ManySmallWrites", WhoisScenario::ReplyInPieces(ReplyOfLength(3000), 97, 1), ample, 3000,
                             FALSE, 0, ReplyOfLength(3000)},
                    ReadCase{"LongerThanCapacity", WhoisScenario::ReplyThenClose(longReply), ample, replyCapacity,
                             FALSE, 0, longReply.substr(0, replyCapacity)},
                    ReadCase{"ExactlyCapacity", WhoisScenario::ReplyThenClose(ReplyOfLength(replyCapacity)), ample,
                             replyCapacity, FALSE, 0, ReplyOfLength(replyCapacity)},
                    ReadCase{"CloseWithoutAByte", WhoisScenario::CloseAtOnce(), ample, 0, FALSE, 0, ""},
                    ReadCase{"ResetAfterPart", WhoisScenario::ResetAfter(ReplyOfLength(1000), 300, 30), ample, 300,
                             TRUE, WSAECONNRESET, ReplyOfLength(300)},
                    ReadCase{"Silent", WhoisScenario::SilentServer(), brief, SOCKET_ERROR, TRUE, WSAEINTR, ""},
                    ReadCase{"PartThenSilent", WhoisScenario::ReplyInPieces(ReplyOfLength(300), 100, 20000), brief, 100,
                             TRUE, WSAEINTR, ReplyOfLength(100)}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
