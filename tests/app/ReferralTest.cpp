/*
 * Runs query sessions in the main dialog against scripted servers and checks the context menu item
 * that passes a query on to the referral server named in the reply. AskTheSelectedServer plays the
 * first session; the test then right-clicks the result and either chooses the second item or
 * compares the items offered. The query itself runs again when the item is chosen, so a second
 * server has to be in place before the menu opens. The parameterised suite covers the replies and
 * later edits that decide whether the item appears.
 */
#include "tests/app/QuerySessionFixture.h"

#include "platform/net/NetSeams.h"
#include "resources/ResourceIds.h"

#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <functional>
#include <string>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

constexpr char kRegistrar[] = "whois.registrar.test";

// A thin registry's answer: the registrar keeps the data.
std::string ThinReply()
{
    return std::string("   Domain Name: EXAMPLE.ORG\r\n   Registrar WHOIS Server: ") + kRegistrar + "\r\n";
}

// The registrar names itself, as registrars do.
const std::string kRegistrarReply = std::string("Domain Name: example.org\r\nRegistrar WHOIS Server: ") + kRegistrar +
                                    "\r\nRegistrant Name: Example Holder\r\n";

// The registrar's name resolves to the loopback host from construction on, so a test that wants it
// unknown must override the entry before it runs the dialog.
class ReferralTest : public QuerySessionTest {
protected:
    ReferralTest() { netseams::SetHostEntry(kRegistrar, "127.0.0.1"); }

    // A session with the selected server, which answers with the reply.
    void AskTheSelectedServer(const std::string& reply)
    {
        // The server must exist before PointAt sends the session to it, and the double click comes
        // last because it starts the query.
        m_registry = std::make_unique<WhoisServer>(WhoisScenario::ReplyThenClose(reply));
        SelectServer();
        PointAt(*m_registry);
        DoubleClickServer();
    }

    // Held by pointer because its reply is chosen inside the test, while the registrar's reply is
    // the same for each one.
    std::unique_ptr<WhoisServer> m_registry;
    WhoisServer m_registrar{WhoisScenario::ReplyThenClose(kRegistrarReply)};
};

TEST_F(ReferralTest, TheReferralItemAsksTheRegistrarWithTheSameQuery)
{
    Run([&] {
        AskTheSelectedServer(ThinReply());
        // From here on connections reach the registrar. This has to follow the first session,
        // which the registry answers.
        PointAt(m_registrar);
        // Watching starts after the first session, so the first caption recorded below belongs to
        // the referral query.
        WatchCaptions();
        // Q is the mnemonic of "&Query ...", so the key chooses the second item. The menu's texts
        // come back for the comparison.
        const QStringList items = RightClickTheResult([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Q); });

        EXPECT_EQ(items, (QStringList{"&Save", QString("&Query ") + kRegistrar}));
        EXPECT_EQ(m_registrar.Requests(), std::vector<std::string>{"example.org\r\n"});
        // The referral's reply replaces the thin one; nothing of the first reply stays in the view
        // or in the byte count.
        EXPECT_EQ(ResultText().Bytes(), kRegistrarReply);
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(std::to_string(kRegistrarReply.size())));
        ASSERT_FALSE(m_captions.empty());
        EXPECT_EQ(m_captions.front().caption, QString("Vantrel - Searching for ") + kRegistrar + " ...    PLEASE WAIT");
        EXPECT_FALSE(m_captions.front().enabled.front());
        EXPECT_EQ(m_dlg.Widget()->windowTitle(), QString("Vantrel"));
        // The list and its selection stay as they were.
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(m_dlg.m_nServerIndex, 0);
        CString selected;
        m_dlg.m_lstServers.GetText(m_dlg.m_lstServers.GetCurSel(), selected);
        EXPECT_EQ(selected, m_strServer);
        // The dialog's own server name follows the referral although the list selection does not,
        // so the two differ at this point.
        EXPECT_EQ(m_dlg.m_strServer, CString(kRegistrar));

        // The registrar's reply names the registrar itself: no further item.
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
    });
}

TEST_F(ReferralTest, AReferralServerThatDoesNotResolveEndsAsAnyUnknownHost)
{
    // Replaces the entry made by the fixture's constructor.
    netseams::SetHostUnknown(kRegistrar);
    Run([&] {
        AskTheSelectedServer(ThinReply());
        RightClickTheResult([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Q); });
        EXPECT_EQ(BoxTexts(), std::vector<CString>{"Host not found."});
        // The thin reply is gone too: a failed referral leaves an empty, disabled view and not the
        // earlier text.
        EXPECT_TRUE(ResultText().IsEmpty());
        EXPECT_FALSE(ResultEnabled());
        EXPECT_TRUE(m_registrar.Requests().empty());
    });
}

// The menu after a reply: a second item only while the reply names a
// referral server other than the one asked and the query is still its own.
struct MenuCase {
    const char* name;
    std::function<std::string(const CString& asked)> reply;
    // Runs between the reply and the right click, so it can make the reply out of date.
    std::function<void(CQueryDlg&)> afterwards;
    QStringList items;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class ReferralMenuTest : public ReferralTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(ReferralMenuTest, OffersTheReferralOnlyWhenTheReplyNamesOne)
{
    Run([&] {
        AskTheSelectedServer(GetParam().reply(m_strServer));
        GetParam().afterwards(m_dlg);
        EXPECT_EQ(RightClickTheResult(), GetParam().items);
    });
}

void LeaveAlone(CQueryDlg&) {}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReferralMenuTest,
    testing::Values(MenuCase{"NamesARegistrar", [](const CString&) { return ThinReply(); }, LeaveAlone,
                             QStringList{"&Save", QString("&Query ") + kRegistrar}},
                    MenuCase{"NamesNone", [](const CString&) { return std::string("Domain Name: EXAMPLE.ORG\r\n"); },
                             LeaveAlone, QStringList{"&Save"}},
                    MenuCase{"NamesTheServerAsked",
                             [](const CString& asked) { return "Registrar WHOIS Server: " + asked.Bytes() + "\r\n"; },
                             LeaveAlone, QStringList{"&Save"}},
                    MenuCase{"QueryChangedSince", [](const CString&) { return ThinReply(); },
                             [](CQueryDlg& dialog) { dialog.GetDlgItem(IDC_QUERY)->SetWindowText("example.net"); },
                             QStringList{"&Save"}}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
