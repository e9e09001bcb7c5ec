#include "tests/app/QuerySessionFixture.h"

#include "platform/net/NetSeams.h"
#include "tests/support/DataHome.h"

#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <string>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

// The user's data directories point into a folder of the test's own, so the
// machine's tables play no part; a table is written under either of them
// ("data-home" or "data-dirs").
class UserTables {
public:
    void Write(const char* where, const std::string& table) const
    {
        m_data.Write(m_data.Path(where), "charsets.tsv", table);
    }

private:
    testsupport::DataHome m_data;
};

// A whole session with a server of the table: the reply shows in the server's
// letters, and the window text and every selection give its bytes.
class ReplyCharsetSessionTest : public QuerySessionTest {
protected:
    void SelectCountryServer(const char* host)
    {
        SetText(IDC_QUERY, "example");
        QTest::mouseClick(Control(m_dlg, IDC_RAD_AZ), Qt::LeftButton);
        for (int i = 0; i < m_dlg.m_lstServers.GetCount(); ++i) {
            CString text;
            m_dlg.m_lstServers.GetText(i, text);
            if (text == CString(host))
                m_dlg.m_lstServers.SetCurSel(i);
        }
        m_dlg.m_lstServers.GetText(m_dlg.m_lstServers.GetCurSel(), m_strServer);
        ASSERT_EQ(m_strServer, CString(host));
        netseams::SetHostEntry(host, "127.0.0.1");
    }

    QString Shown() { return static_cast<QPlainTextEdit*>(Control(m_dlg, IDC_RESULT))->toPlainText(); }

    CString Selected(int start, int end)
    {
        m_dlg.m_ctlResult.SetSel(start, end);
        return m_dlg.m_ctlResult.GetSelText();
    }

    UserTables m_tables;
};

struct HostReply {
    const char* name;
    const char* host;
    std::string bytes;
    QString shown;
};

void PrintTo(const HostReply& c, std::ostream* out) { *out << c.name; }

class HostReplyTest : public ReplyCharsetSessionTest, public testing::WithParamInterface<HostReply> {};

TEST_P(HostReplyTest, ShowsTheServersLettersAndKeepsItsBytes)
{
    const HostReply& c = GetParam();
    WhoisServer server(WhoisScenario::ReplyThenClose(c.bytes));
    Run([&] {
        SelectCountryServer(c.host);
        PointAt(server);
        DoubleClickServer();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ResultText().Bytes(), c.bytes);
        const int size = static_cast<int>(Shown().size());
        for (int cut = 0; cut <= size; ++cut)
            EXPECT_EQ(Selected(0, cut).Bytes() + Selected(cut, -1).Bytes(), c.bytes) << cut;
    });
}

// The replies' sentences: "Szerzői jog", "登録者名: 山田", "등록인: 홍길동".
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Registries, HostReplyTest,
    testing::Values(HostReply{"Hungarian", "whois.nic.hu", "Szerz\xF5i jog\r\n",
                              QString::fromUtf8("Szerz\xC5\x91i jog\n")},
                    HostReply{"Japanese", "whois.jprs.jp", "\x1B$BEPO?<TL>\x1B(B: \x1B$B;3ED\x1B(B\r\n",
                              QString::fromUtf8("\xE7\x99\xBB\xE9\x8C\xB2\xE8\x80\x85\xE5\x90\x8D: \xE5\xB1\xB1\xE7\x94\xB0\n")},
                    HostReply{"Korean", "whois.kr", "\xB5\xEE\xB7\xCF\xC0\xCE: \xC8\xAB\xB1\xE6\xB5\xBF\r\n",
                              QString::fromUtf8("\xEB\x93\xB1\xEB\xA1\x9D\xEC\x9D\xB8: \xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99\n")},
                    HostReply{"Utf8FromATableHost", "whois.nic.hu", "Szerz\xC5\x91i jog\r\n",
                              QString::fromUtf8("Szerz\xC5\x91i jog\n")},
                    // D5 would begin a UTF-8 character, but the reply is whole.
                    HostReply{"EndingInALetterThatBeginsUtf8", "whois.nic.hu", "Nev: \xD5",
                              QString::fromUtf8("Nev: \xC5\x90")},
                    HostReply{"Windows1252OutsideTheTable", "whois.nic.ac", "\x93Szerz\xF5i\x94\r\n",
                              QString::fromUtf8("\xE2\x80\x9CSzerz\xC3\xB5i\xE2\x80\x9D\n")}),
    [](const testing::TestParamInfo<HostReply>& info) { return std::string(info.param.name); });
// clang-format on

// A reply over the limit is cut at 16384 bytes, here inside a character of
// JIS X 0208: the character's first byte shows on its own and is kept.
TEST_F(ReplyCharsetSessionTest, AReplyCutInsideACharacterKeepsEveryByte)
{
    std::string reply = "\x1B$B";
    while (reply.size() < 16383)
        reply += "\x30\x21";
    reply += "\x30\x22\x1B(B\r\n";
    WhoisServer server(WhoisScenario::ReplyThenClose(reply));
    Run([&] {
        SelectCountryServer("whois.jprs.jp");
        PointAt(server);
        DoubleClickServer();
        const std::string kept = reply.substr(0, 16384);
        EXPECT_EQ(ResultText().Bytes(), kept);
        EXPECT_TRUE(
            Shown().endsWith(QString::fromUtf8("\xE4\xBA\x9C"
                                               "0")));
        const int size = static_cast<int>(Shown().size());
        EXPECT_EQ(Selected(size - 1, size).Bytes(), "\x30");
        EXPECT_EQ(Selected(0, size - 1).Bytes() + "\x30", kept);
    });
}

// A UTF-8 reply over the limit, cut inside its last character, is still
// UTF-8: the table's charset is not asked, and the cut bytes show on their own.
TEST_F(ReplyCharsetSessionTest, AUtf8ReplyCutInsideItsLastCharacterStaysUtf8)
{
    std::string reply = "a";
    while (reply.size() < 16383)
        reply += "\xC5\x91";
    reply += "\xC5\x91\r\n";
    WhoisServer server(WhoisScenario::ReplyThenClose(reply));
    Run([&] {
        SelectCountryServer("whois.nic.hu");
        PointAt(server);
        DoubleClickServer();
        const std::string kept = reply.substr(0, 16384);
        EXPECT_EQ(ResultText().Bytes(), kept);
        EXPECT_EQ(Shown(), u'a' + QString(8191, QChar(0x0151)) + QChar(0x00C5));
    });
}

// The user's table decides for a host of the program's own table.
TEST_F(ReplyCharsetSessionTest, AUserRowDecidesForItsHost)
{
    m_tables.Write("data-home", "host\tcharset\tevidence\nwhois.nic.hu\twindows-1250\tmine\n");
    WhoisServer server(WhoisScenario::ReplyThenClose("\x8A\x9A\r\n"));
    Run([&] {
        SelectCountryServer("whois.nic.hu");
        PointAt(server);
        DoubleClickServer();
        EXPECT_EQ(Shown(), QString::fromUtf8("\xC5\xA0\xC5\xA1\n"));
    });
}

// The user's tables are read when a reply needs a charset, once for that
// reply: not as the window opens, not for a UTF-8 reply.
TEST_F(ReplyCharsetSessionTest, TheTablesAreReadOnlyForAReplyThatNeedsThem)
{
    m_tables.Write("data-home", "host\tcharset\tevidence\nwhois.nic.hu\tno-such-charset\tmine\n");
    WhoisServer utf8(WhoisScenario::ReplyThenClose("Szerz\xC5\x91i jog\r\n"));
    WhoisServer legacy(WhoisScenario::ReplyThenClose("Szerz\xF5i jog\r\n"));
    testing::internal::CaptureStderr();
    std::string afterOpening;
    std::string afterUtf8;
    Run([&] {
        afterOpening = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        SelectCountryServer("whois.nic.hu");
        PointAt(utf8);
        DoubleClickServer();
        afterUtf8 = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        PointAt(legacy);
        DoubleClickServer();
        EXPECT_EQ(Shown(), QString::fromUtf8("Szerz\xC5\x91i jog\n"));
    });
    const std::string afterLegacy = testing::internal::GetCapturedStderr();
    EXPECT_EQ(afterOpening, "");
    EXPECT_EQ(afterUtf8, "");
    EXPECT_EQ(std::count(afterLegacy.begin(), afterLegacy.end(), '\n'), 1) << afterLegacy;
}

}  // namespace
