#include "tests/app/QuerySessionFixture.h"

#include "platform/net/NetSeams.h"
#include "platform/ui/MarkLook.h"
#include "resources/ResourceIds.h"
#include "tests/support/DataHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <string>

// The way on from a server that public server tables mark replaced or gone:
// after a session that got no reply from it, the result view says what the
// tables say, and its menu asks the successor.

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

class WayOnTest : public QuerySessionTest {
protected:
    // Types the query, shows the group and asks its selected entry, which
    // must be host; the resolver gives host 127.0.0.1 unless told it is unknown.
    void Ask(int group, const char* query, const char* host, const WhoisServer* server)
    {
        SetText(IDC_QUERY, query);
        QTest::mouseClick(Control(m_dlg, group), Qt::LeftButton);
        CString selected;
        if (m_dlg.m_lstServers.GetCurSel() != LB_ERR)
            m_dlg.m_lstServers.GetText(m_dlg.m_lstServers.GetCurSel(), selected);
        ASSERT_EQ(selected, CString(host)) << "the entry that serves the query";
        if (server != nullptr) {
            netseams::SetHostEntry(host, "127.0.0.1");
            PointAt(*server);
        } else {
            netseams::SetHostUnknown(host);
        }
        DoubleClickServer();
    }

    QPlainTextEdit* View() { return static_cast<QPlainTextEdit*>(Control(m_dlg, IDC_RESULT)); }
    std::string Shown() { return View()->toPlainText().toStdString(); }

    // Whether every character shown has the muted colour of the marks.
    bool ShownMuted()
    {
        const QColor muted = MarkFormat(View()->palette()).foreground().color();
        for (QTextBlock block = View()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().foreground().color() != muted)
                    return false;
            }
        }
        return true;
    }

    static void ChooseQuery(QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Q); }

    // Only the bootstrap files the build installs beside the program count.
    testsupport::DataHome m_data;
};

constexpr char kAmNote[] =
    "whois.nic.am is no longer the WHOIS server for .am; public server tables name whois.amnic.net.";
const std::string kSuccessorReply = "domain:       example.am\r\nregistrar:    example\r\n";

TEST_F(WayOnTest, AReplacedHostThatFailsShowsTheWayOnAndItsItemAsksTheSuccessor)
{
    WhoisServer successor(WhoisScenario::ReplyThenClose(kSuccessorReply));
    netseams::SetHostEntry("whois.amnic.net", "127.0.0.1");
    Run([&] {
        Ask(IDC_RAD_AZ, "example.am", "whois.nic.am", nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{"Host not found."});
        EXPECT_EQ(Shown(), kAmNote);
        EXPECT_TRUE(ShownMuted());
        EXPECT_EQ(View()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_TRUE(ResultEnabled());
        // Never a reply: nothing received, nothing to save, even selected;
        // a copy gives the line as it shows.
        EXPECT_TRUE(ResultText().IsEmpty());
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
        View()->selectAll();
        EXPECT_TRUE(m_dlg.m_ctlResult.GetSelText().IsEmpty());
        View()->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kAmNote);
        RightClickTheResult([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_S); });
        EXPECT_EQ(BoxTexts().back(), CString("Nothing To Save"));

        PointAt(successor);
        WatchCaptions();
        EXPECT_EQ(RightClickTheResult(ChooseQuery), (QStringList{"&Save", "&Query whois.amnic.net"}));
        EXPECT_EQ(successor.Requests(), std::vector<std::string>{"example.am\r\n"});
        EXPECT_EQ(ResultText().Bytes(), kSuccessorReply);
        EXPECT_EQ(View()->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(std::to_string(kSuccessorReply.size())));
        ASSERT_FALSE(m_captions.empty());
        EXPECT_EQ(m_captions.front().caption, QString("Vantrel - Searching for whois.amnic.net ...    PLEASE WAIT"));
        // The list and its selection stay as they were.
        EXPECT_EQ(static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST))->currentRow(), 3);
        EXPECT_EQ(m_dlg.m_nServerIndex, 3);
        // A reply shows as ever, and the way on is gone with the failure.
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
    });
}

// The way on follows the host asked, whichever way the session failed or
// ended without a reply, and names every TLD of its purpose.
struct ReplacedCase {
    const char* name;
    int group;
    const char* query;
    int index;  // the entry the user picks, -1: the one selected
    const char* host;
    std::function<WhoisScenario()> scenario;  // nothing: the host is unknown
    const char* note;
    const char* successor;
};

void PrintTo(const ReplacedCase& c, std::ostream* out) { *out << c.name; }

class ReplacedHostTest : public WayOnTest, public testing::WithParamInterface<ReplacedCase> {};

TEST_P(ReplacedHostTest, ShowsTheTablesLineAfterTheBox)
{
    const ReplacedCase& c = GetParam();
    std::unique_ptr<WhoisServer> server;
    if (c.scenario)
        server = std::make_unique<WhoisServer>(c.scenario());
    Run([&] {
        SetText(IDC_QUERY, c.query);
        QTest::mouseClick(Control(m_dlg, c.group), Qt::LeftButton);
        if (c.index >= 0)
            m_dlg.m_lstServers.SetCurSel(c.index);
        if (server) {
            netseams::SetHostEntry(c.host, "127.0.0.1");
            PointAt(*server);
        } else {
            netseams::SetHostUnknown(c.host);
        }
        DoubleClickServer();
        EXPECT_EQ(m_dlg.m_strServer, CString(c.host));
        EXPECT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(Shown(), c.note);
        EXPECT_TRUE(ResultText().IsEmpty());
        EXPECT_EQ(RightClickTheResult(), (QStringList{"&Save", QString("&Query ") + c.successor}));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ReplacedHostTest,
    testing::Values(
        ReplacedCase{
            "EmptyReply", IDC_RAD_AZ, "example.at", 7, "whois.univie.ac.at",
            [] { return WhoisScenario::CloseAtOnce(); },
            "whois.univie.ac.at is no longer the WHOIS server for .at; public server tables name whois.nic.at.",
            "whois.nic.at"},
        ReplacedCase{"ResetAtOnce", IDC_RAD_NET, "example.com", 10, "whois.internic.net",
                     [] { return WhoisScenario::ResetAtAccept(); },
                     "whois.internic.net is no longer the WHOIS server for .com, .net and .org; public server tables "
                     "name whois.verisign-grs.com.",
                     "whois.verisign-grs.com"},
        ReplacedCase{"UnknownHost", IDC_RAD_AZ, "example.ac.za", -1, "whois.frd.ac.za", nullptr,
                     "whois.frd.ac.za is no longer the WHOIS server for .ac.za and .co.za; public server tables name "
                     "whois.ac.za.",
                     "whois.ac.za"}),
    [](const testing::TestParamInfo<ReplacedCase>& info) { return std::string(info.param.name); });

TEST_F(WayOnTest, AGoneHostNamesTheRdapServiceThatServesTheQuery)
{
    Run([&] {
        Ask(IDC_RAD_AZ, "example.info", "whois.nic.info", nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{"Host not found."});
        EXPECT_EQ(Shown(),
                  "whois.nic.info is no longer the WHOIS server for .info, and .info has no WHOIS server any "
                  "more. The RDAP service rdap.identitydigital.services serves example.info; the RDAP group "
                  "reaches it.");
        EXPECT_TRUE(ShownMuted());
        // Nothing to ask over port 43.
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
        QTest::mouseClick(Control(m_dlg, IDC_RAD_RDAP), Qt::LeftButton);
        CString selected;
        m_dlg.m_lstServers.GetText(m_dlg.m_lstServers.GetCurSel(), selected);
        EXPECT_EQ(selected, CString("rdap.identitydigital.services"));
    });
}

TEST_F(WayOnTest, AGoneHostWithoutRdapSaysOnlyThatThePurposeHasNoServer)
{
    Run([&] {
        Ask(IDC_RAD_AZ, "example.al", "www.akep.al", nullptr);
        EXPECT_EQ(Shown(), "www.akep.al is no longer the WHOIS server for .al, and .al has no WHOIS server any more.");
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
    });
}

// Listed and unlisted hosts end as ever, and so does every reply of a
// replaced host, a part cut short by an error included.
TEST_F(WayOnTest, OtherHostsAndRepliesShowNothingNew)
{
    WhoisServer whole(WhoisScenario::ReplyThenClose("ok\r\n"));
    WhoisServer part(WhoisScenario::ResetAfter("partly\r\nmore\r\n", 8, 20));
    Run([&] {
        for (const char* host : {"whois.nic.ac", "wp.tuwien.ac.at"}) {
            SCOPED_TRACE(host);
            SetText(IDC_QUERY, "example.ac");
            QTest::mouseClick(Control(m_dlg, IDC_RAD_AZ), Qt::LeftButton);
            CString item;
            for (int i = 0; i < m_dlg.m_lstServers.GetCount(); ++i) {
                m_dlg.m_lstServers.GetText(i, item);
                if (item == CString(host))
                    m_dlg.m_lstServers.SetCurSel(i);
            }
            netseams::SetHostUnknown(host);
            DoubleClickServer();
            EXPECT_EQ(m_dlg.m_strServer, CString(host));
            EXPECT_EQ(BoxTexts().back(), CString("Host not found."));
            EXPECT_EQ(Shown(), "");
            EXPECT_FALSE(ResultEnabled());
            EXPECT_TRUE(m_dlg.m_strSuccessor.IsEmpty());
        }
        Ask(IDC_RAD_AZ, "example.am", "whois.nic.am", &whole);
        EXPECT_EQ(Shown(), "ok\n");
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
        Ask(IDC_RAD_AZ, "example.am", "whois.nic.am", &part);
        EXPECT_EQ(BoxTexts().back(), CString("Connection reset by peer."));
        EXPECT_EQ(Shown(), "partly\n");
        EXPECT_EQ(RightClickTheResult(), QStringList{"&Save"});
    });
}

}  // namespace
