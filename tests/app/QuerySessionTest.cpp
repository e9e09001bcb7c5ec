/*
 * Runs whole WHOIS sessions from the main dialog against local servers that reply, stay silent,
 * reset or refuse, and checks what the user is left with. Steps inside Run select a server, point
 * the service at the local port and double-click; the double-click returns only when the session
 * and its boxes are over, so the checks can follow directly. Captions and boxes are recorded in
 * the fixture and stay readable after the dialog has closed. Tests that look at the request stop
 * the server before reading it.
 */
#include "tests/app/QuerySessionFixture.h"

#include "platform/net/NetSeams.h"
#include "platform/net/SocketLibrary.h"
#include "tests/support/OneProcessor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

const char kTimeoutMessage[] = "Interrupted function call - (User configured connection-timeout) .";

// One scripted server and everything the window must show after a session with it.
struct ExchangeCase {
    const char* name;
    std::function<WhoisScenario()> scenario;
    std::string shown;           // the result view's text afterwards
    const char* bytesField;      // the bytes-received field afterwards
    std::vector<CString> boxes;  // the message boxes, in order
};

void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

std::string Reply(std::size_t length) { return testsupport::ReplyOfLength(length); }

class ExchangeTest : public QuerySessionTest, public testing::WithParamInterface<ExchangeCase> {};

// Every way an exchange can end leaves the window idle again: base caption,
// normal pointer, the session controls enabled, the result view enabled exactly
// when it shows a reply, and the socket library released.
TEST_P(ExchangeTest, ShowsTheOutcomeAndLeavesTheWindowIdle)
{
    const ExchangeCase& c = GetParam();
    WhoisServer server(c.scenario());
    // The count is compared with its value before the session, so starts still open from elsewhere
    // do not matter.
    const int librariesBefore = netseams::SocketLibraryStarts();
    Run([&] {
        SelectServer();
        PointAt(server);
        DoubleClickServer();

        EXPECT_EQ(ResultText().Bytes(), c.shown);
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(c.bytesField));
        EXPECT_EQ(BoxTexts(), c.boxes);
        // Depends on the text and not on the byte count: a reply that begins with a NUL counts 4
        // bytes but shows nothing, so the view stays disabled.
        EXPECT_EQ(ResultEnabled(), !c.shown.empty());
        EXPECT_EQ(m_dlg.Widget()->windowTitle(), QString("Vantrel"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        for (int id : kSessionControls)
            EXPECT_TRUE(Control(m_dlg, id)->isEnabled()) << id;
        EXPECT_EQ(netseams::SocketLibraryStarts(), librariesBefore);
        EXPECT_TRUE(m_dlg.m_strReply.IsEmpty());
    });
}

// The length is given because a string built from the bare literal would end at the NUL: 3
// letters, the NUL and 3 letters make 7.
const std::string kNulInside = std::string("abc\0def", 7);
const std::string kNulFirst = std::string("\0abc", 4);

// The bytes field counts what was received and the view shows it up to the first NUL, so "abc",
// NUL, "def" gives "abc" and 7. A reply of 20000 bytes is cut at 16384 without a box. When a
// session fails after connecting, the field reads "Error" if nothing had arrived; otherwise the
// part received stays with its count, such as 1200 of 3000 bytes before a reset, and the box is
// shown as well.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ExchangeTest,
    testing::Values(
        ExchangeCase{"ReplyThenClose",
                     [] { return WhoisScenario::ReplyThenClose("Domain: example.org\r\n"); },
                     "Domain: example.org\r\n",
                     "21",
                     {}},
        ExchangeCase{"ReplyInManySmallWrites",
                     [] { return WhoisScenario::ReplyInPieces(Reply(6000), 97, 1); },
                     Reply(6000),
                     "6000",
                     {}},
        ExchangeCase{"LongerThanTheLimit",
                     [] { return WhoisScenario::ReplyThenClose(Reply(20000)); },
                     Reply(20000).substr(0, 16384),
                     "16384",
                     {}},
        ExchangeCase{"NulInside", [] { return WhoisScenario::ReplyThenClose(kNulInside); }, "abc", "7", {}},
        ExchangeCase{"NulFirst", [] { return WhoisScenario::ReplyThenClose(kNulFirst); }, "", "4", {}},
        ExchangeCase{
            "SilentServer", [] { return WhoisScenario::SilentServer(); }, "", "Error", {CString(kTimeoutMessage)}},
        ExchangeCase{"CloseWithoutAByte",
                     [] { return WhoisScenario::CloseAtOnce(); },
                     "",
                     "Error",
                     {CString("The operation completed successfully. - ")}},
        ExchangeCase{"ResetAfterPart",
                     [] { return WhoisScenario::ResetAfter(Reply(3000), 1200, 20); },
                     Reply(1200),
                     "1200",
                     {CString("Connection reset by peer.")}},
        ExchangeCase{"PartThenSilence",
                     [] { return WhoisScenario::ReplyInPieces(Reply(600), 300, 60000); },
                     Reply(300),
                     "300",
                     {CString(kTimeoutMessage)}}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

TEST_F(QuerySessionTest, RefusedConnectionShowsItsMessageAndNoCount)
{
    Run([&] {
        SelectServer();
        netseams::SetServiceEntry("whois", "tcp", testsupport::RefusingPort());
        DoubleClickServer();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Connection refused.")});
        // A connect that fails leaves the bytes field blank; "Error" appears only when the failure
        // comes while receiving.
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
        EXPECT_FALSE(ResultEnabled());
    });
}

TEST_F(QuerySessionTest, ConnectNeverAnsweredEndsAtTheDeadline)
{
    testsupport::UnansweredListener listener;
    Run([&] {
        SelectServer();
        netseams::SetServiceEntry("whois", "tcp", listener.Port());
        DoubleClickServer();
        // The box has the same text as for a server that accepts and stays silent. The blank bytes
        // field tells the two apart, since here the session never got as far as receiving.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(kTimeoutMessage)});
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
        EXPECT_FALSE(ResultEnabled());
    });
}

// A server that accepts and resets at once: the connect succeeds, so the
// session goes on to "Connecting to"; the reset then fails the send, or the
// receive, which leaves "Error" in the bytes field. Both ends on one processor,
// where the reset often comes before the connect's outcome is read.
TEST_F(QuerySessionTest, AcceptThenResetFailsTheSendOrTheReceive)
{
    const testsupport::OneProcessor oneProcessor;
    WhoisServer server(WhoisScenario::ResetAtAccept());
    const std::string base = "Vantrel";
    // The captions name port 43 even though the connect goes to the port PointAt has set.
    const std::string connecting = base + " - Connecting to 127.0.0.1:43";
    const std::string connected = base + " - Connected to 127.0.0.1:43 ...    PLEASE WAIT";
    constexpr int kSessions = 100;
    int failedConnects = 0;
    int failedSends = 0;
    int failedReceives = 0;
    Run([&] {
        WatchCaptions();
        SelectServer();
        PointAt(server);
        // SelectServer fills m_strServer, so this caption can be put together only now.
        const std::string search = base + " - Searching for " + m_strServer.GetString() + " ...    PLEASE WAIT";
        std::vector<std::string> captionsAtBox;
        // The caption is taken while the box shows, because it tells which step failed; by the
        // time the double-click returns it is back to the base caption.
        m_boxes.onShow = [&](const uiseams::MessageBoxRecord&) {
            captionsAtBox.push_back(m_dlg.Widget()->windowTitle().toStdString());
        };
        for (int session = 0; session < kSessions; ++session) {
            // Each session is judged alone, so the records of the one before are dropped.
            m_captions.clear();
            m_boxes.shown.clear();
            captionsAtBox.clear();
            DoubleClickServer();
            ASSERT_EQ(BoxTexts(), std::vector<CString>{CString("Connection reset by peer.")}) << session;
            ASSERT_EQ(captionsAtBox.size(), 1u);
            // A caption that still says "Searching for" means the connect itself reported the
            // reset. That is counted here and must not have happened by the end of the test.
            if (captionsAtBox[0] == search) {
                ++failedConnects;
                continue;
            }
            // The "Connected to" caption comes after the send has succeeded, so a box under it
            // means the receive failed.
            const bool sent = captionsAtBox[0] == connected;
            // A failed send gives search, connecting, base; a failed receive gives search,
            // connecting, connected, base.
            std::vector<std::string> steps{search, connecting};
            if (sent)
                steps.push_back(connected);
            steps.push_back(base);
            std::vector<std::string> captions;
            for (const CaptionStep& step : m_captions)
                captions.push_back(step.caption.toStdString());
            EXPECT_EQ(captions, steps) << session;
            EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(sent ? "Error" : "")) << session;
            ++(sent ? failedReceives : failedSends);
        }
    });
    // Only this count is fixed. How the sessions divide between failed sends and failed receives
    // depends on timing, so those two numbers are recorded and not checked.
    EXPECT_EQ(failedConnects, 0) << "of " << kSessions;
    RecordProperty("failed_sends", failedSends);
    RecordProperty("failed_receives", failedReceives);
}

TEST_F(QuerySessionTest, UnknownHostIsReportedWhileSearching)
{
    Run([&] {
        WatchCaptions();
        SelectServer();
        // Must follow SelectServer, which has just given the same name an address.
        netseams::SetHostUnknown(m_strServer.GetString());
        std::vector<QString> captionsAtBox;
        m_boxes.onShow = [&](const uiseams::MessageBoxRecord&) {
            captionsAtBox.push_back(m_dlg.Widget()->windowTitle());
        };
        DoubleClickServer();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Host not found.")});
        ASSERT_EQ(captionsAtBox.size(), 1u);
        // The box appears before the window is reset, so the search caption is still up behind it.
        EXPECT_EQ(captionsAtBox[0],
                  QString("Vantrel - Searching for ") + m_strServer.GetString() + " ...    PLEASE WAIT");
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
    });
}

TEST_F(QuerySessionTest, CaptionsTellEachStepWithTheWaitCursorAndControlsDisabled)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        WatchCaptions();
        SelectServer();
        PointAt(server);
        // Drops anything recorded while the server was being selected, so that the four captions
        // below are the session's own.
        m_captions.clear();
        DoubleClickServer();
    });
    const QString base = "Vantrel";
    const QString search = base + " - Searching for " + m_strServer.GetString() + " ...    PLEASE WAIT";
    ASSERT_EQ(m_captions.size(), 4u);
    EXPECT_EQ(m_captions[0].caption, search);
    EXPECT_EQ(m_captions[1].caption, base + " - Connecting to 127.0.0.1:43");
    EXPECT_EQ(m_captions[2].caption, base + " - Connected to 127.0.0.1:43 ...    PLEASE WAIT");
    EXPECT_EQ(m_captions[3].caption, base);
    // The first caption is left out of the cursor check. The last one is in it: when the base
    // caption returns the controls are already enabled, but the wait cursor is still set.
    for (std::size_t i = 1; i < m_captions.size(); ++i)
        EXPECT_TRUE(m_captions[i].bWaitCursor) << i;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_captions[i].enabled, std::vector<bool>(std::size(kSessionControls), false)) << i;
    EXPECT_EQ(m_captions[3].enabled, std::vector<bool>(std::size(kSessionControls), true));
}

// One character, U+1F600, that takes four bytes in UTF-8 and two units in a QString, so the three
// ways of counting length give different results.
const std::string kGrinning = "\xF0\x9F\x98\x80";

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The query goes as typed, but for an internationalized domain name, which goes
// in its ASCII form; the field keeps showing what was typed.
TEST_F(QuerySessionTest, RequestIsTheQueryAndCrLf)
{
    // Spaces are kept, inside and at both ends, and 64 emoji go out as 256 bytes. The domain name
    // is lowercased as well as encoded. Its literal is split after \xBC because the "c" that
    // follows would otherwise be read as another hexadecimal digit of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"  a  B c ", "  a  B c "},
        {std::string(64, 'q'), std::string(64, 'q')},
        {Repeated(kGrinning, 64), Repeated(kGrinning, 64)},
        {"B\xC3\xBC"
         "cher.DE",
         "xn--bcher-kva.de"},
    };
    for (const auto& [typed, sent] : cases) {
        WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
        Run([&] {
            SelectServer(typed.c_str());
            PointAt(server);
            DoubleClickServer();
            // Checked while the dialog is still running, since the text is read from its control.
            EXPECT_EQ(Text(IDC_QUERY).Bytes(), typed);
        });
        server.Stop();
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0], sent + "\r\n");
        // The length is in bytes and includes CR and LF: the 16 characters of "xn--bcher-kva.de"
        // give 18, and the 64 emoji give 258.
        EXPECT_EQ(m_dlg.m_nRequestLength, static_cast<int>(sent.size()) + 2);
    }
}

TEST_F(QuerySessionTest, EmojiTypedAtTheLimitGoesWholeOrNotAtAll)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        SelectServer(std::string(63, 'q').c_str());
        QWidget* field = Control(m_dlg, IDC_QUERY);
        // Moves the caret to the end without selecting, so that the typed characters are added and
        // replace nothing.
        static_cast<QLineEdit*>(field)->end(false);
        // The first emoji becomes the 64th character and fits, although it makes 65 QString units.
        // The second would be the 65th character and must be refused whole, with no half of it
        // left in the field.
        for (int i = 0; i < 2; ++i)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromStdString(kGrinning),
                                Qt::NoModifier);
        // No entry serves the query now, so the list selects none: the user picks the server.
        m_dlg.m_lstServers.SetCurSel(0);
        PointAt(server);
        DoubleClickServer();
    });
    server.Stop();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], std::string(63, 'q') + kGrinning + "\r\n");
}

TEST_F(QuerySessionTest, PastedSecondLineNeverReachesTheServer)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        SelectServer();
        auto* field = static_cast<QLineEdit*>(Control(m_dlg, IDC_QUERY));
        field->clear();
        // insert() puts the text in at the caret, as a paste would, line break included. Only what
        // stands before the break may be sent, because a CR LF inside the query would end the
        // request line early.
        field->insert("example.org\r\nsecond.org");
        PointAt(server);
        DoubleClickServer();
    });
    server.Stop();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "example.org\r\n");
}

// The text typed into the timeout field and the seconds the session must really use.
struct ClampCase {
    const char* field;
    UINT seconds;
};

void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.field << " becomes " << c.seconds; }

class TimeoutClampTest : public QuerySessionTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(TimeoutClampTest, DeadlineAndFieldAreKeptWithinLimits)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        // The running deadline's period is known only from the caption snapshots, so they have to
        // be recorded here.
        WatchCaptions();
        SelectServer();
        PointAt(server);
        SetText(IDC_TIMEOUT, GetParam().field);
        DoubleClickServer();
        // The field is rewritten too: after "500" it reads "180".
        EXPECT_EQ(Text(IDC_TIMEOUT), CString(std::to_string(GetParam().seconds)));
    });
    // Index 2 is the "Connected to" step, which is there only if the session went through all four
    // captions.
    ASSERT_EQ(m_captions.size(), 4u);
    EXPECT_EQ(m_captions[2].nDeadlinePeriod, GetParam().seconds * 1000);  // while the reply is awaited
    // The period is in unscaled milliseconds: 180 seconds give 180000, although the test clock
    // runs twenty times faster.
    EXPECT_EQ(m_dlg.m_nTimeoutMs, static_cast<int>(GetParam().seconds * 1000));
}

// The limits are 15 and 180 seconds: 5 and 0 are raised to 15, 500 is lowered to 180, and 20 lies
// between them and stays.
INSTANTIATE_TEST_SUITE_P(Fields, TimeoutClampTest,
                         testing::Values(ClampCase{"5", 15}, ClampCase{"500", 180}, ClampCase{"20", 20},
                                         ClampCase{"0", 15}),
                         [](const auto& info) { return std::string("Typed") + info.param.field; });

TEST_F(QuerySessionTest, InvalidTimeoutFieldRunsWithThePreviousValue)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        SelectServer();
        PointAt(server);
        SetText(IDC_TIMEOUT, "abc");
        DoubleClickServer();
        // The box does not stop the session. The field goes back to 20, and the reply still
        // arrives.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please enter a positive integer.")});
        EXPECT_EQ(Text(IDC_TIMEOUT), CString("20"));
        EXPECT_EQ(ResultText(), CString("ok\r\n"));
    });
}

TEST_F(QuerySessionTest, TimerFailureShowsBothMessagesAndTheExchangeStillWorks)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    netseams::FailTimerCreation(true);
    Run([&] {
        SelectServer();
        PointAt(server);
        DoubleClickServer();
        // The first message comes from setting the deadline up and the second from taking it down.
        // Without a deadline the exchange still completes, with the 4 bytes of "ok" and its line
        // end.
        EXPECT_EQ(BoxTexts(), (std::vector<CString>{CString("Could not setup timer - try again"),
                                                    CString("Could not destruct timer")}));
        EXPECT_EQ(ResultText(), CString("ok\r\n"));
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("4"));
    });
}

TEST_F(QuerySessionTest, SocketStartFailureIsShownAndTheSessionGoesOn)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    const int librariesBefore = netseams::SocketLibraryStarts();
    Run([&] {
        SelectServer();
        PointAt(server);
        // Failure is switched on just around the session, so that only its own socket start is
        // affected.
        netseams::FailSocketStartup(true);
        DoubleClickServer();
        netseams::FailSocketStartup(false);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Windows sockets initialization failed.")});
        EXPECT_EQ(ResultText(), CString("ok\r\n"));
    });
    // A start that failed must not be matched by a release, or the count would end one lower than
    // before.
    EXPECT_EQ(netseams::SocketLibraryStarts(), librariesBefore);
}

TEST_F(QuerySessionTest, ErrorBoxNotAnsweredWithOkKeepsTheLibraryStarted)
{
    const int librariesBefore = netseams::SocketLibraryStarts();
    Run([&] {
        SelectServer();
        netseams::SetHostUnknown(m_strServer.GetString());
        // Answers the "Host not found." box with Cancel. The session releases the socket library
        // only after OK.
        m_boxes.answers = {IDCANCEL};
        DoubleClickServer();
    });
    // One start is left open, and the WSACleanup below balances it so that it does not carry over
    // into later tests in the same process.
    EXPECT_EQ(netseams::SocketLibraryStarts(), librariesBefore + 1);
    WSACleanup();
}

TEST_F(QuerySessionTest, DoubleClickWithoutASelectionDoesNothing)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("ok\r\n"));
    Run([&] {
        WatchCaptions();
        SelectServer();
        PointAt(server);
        // The server stays reachable and the list filled, so the missing selection is the only
        // thing that can hold the session back.
        m_dlg.m_lstServers.SetCurSel(-1);
        m_captions.clear();
        DoubleClickServer();
        // A session changes the caption as its first visible step, so an empty record means that
        // none began.
        EXPECT_TRUE(m_captions.empty());
        EXPECT_TRUE(m_boxes.shown.empty());
    });
    server.Stop();
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
