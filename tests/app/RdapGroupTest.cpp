/*
 * Drives the main window's RDAP group by typed queries and mouse clicks, and checks which hosts it
 * lists, which one it selects and whether that one is in view. The fixture writes its registries
 * as it is constructed, before a test opens the window through Run. Tests type a query before they
 * click the RDAP button, which is disabled while the query is empty. From then on a changed query
 * alone moves the selection.
 */
#include "tests/app/AppFixture.h"
#include "tests/app/RdapBootstrapFiles.h"

#include "resources/ResourceIds.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The hosts of the shipped supplement (beside the program), which the list
// shows besides those of the test's registries; rdap.centralnic.com is in both.
const std::vector<std::string> kSupplementHosts = {
    "rdap.centralnic.com",
    "rdap.coccaregistry.org",
    "rdap.denic.de",
    "rdap.dmdomains.dm",
    "rdap.dnrs.vu",
    "rdap.iana.org",
    "rdap.identitydigital.services",
    "rdap.mynic.my",
    "rdap.nic.ae",
    "rdap.nic.ch",
    "rdap.nic.co",
    "rdap.nic.ga",
    "rdap.nic.kn",
    "rdap.nic.li",
    "rdap.nic.mr",
    "rdap.nic.mz",
    "rdap.nic.py",
    "rdap.nic.so",
    "rdap.nic.td",
    "rdap.nic.tl",
    "rdap.nic.us",
    "rdap.nic.ve",
    "rdap.registry.om",
    "rdap.website.ws",
};

// Every host the list shows for the test's registries, each once, sorted.
std::vector<std::string> ListedHosts()
{
    std::vector<std::string> hosts = {
        "rdap.apnic.net",  "rdap.arin.net",   "rdap.centralnic.com", "rdap.db.ripe.net",
        "rdap.jisc.ac.uk", "rdap.lacnic.net", "rdap.nominet.uk",     "rdap.verisign.com",
    };
    // Ties the names written out here to the count the registries' class declares, so that a host
    // added on one side only is noticed.
    EXPECT_EQ(hosts.size(), static_cast<std::size_t>(RdapBootstrapFiles::kHosts));
    hosts.insert(hosts.end(), kSupplementHosts.begin(), kSupplementHosts.end());
    std::sort(hosts.begin(), hosts.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    return hosts;
}

// The main window's RDAP group on the test's own bootstrap registries.
class RdapGroupTest : public MainDialogTest {
protected:
    // Port 0 keeps ports out of the base URLs, so the list items are bare host names that compare
    // with ListedHosts.
    explicit RdapGroupTest(int extraTlds = 0) : m_files(0, extraTlds) {}

    void Click(int id) { QTest::mouseClick(Control(m_dlg, id), Qt::LeftButton); }
    // The cast is unchecked: the id must be that of a button.
    bool Checked(int id) { return static_cast<QAbstractButton*>(Control(m_dlg, id))->isChecked(); }
    std::vector<std::string> Items()
    {
        // Items keep the list's order, so comparing them with a sorted vector checks the sorting
        // too.
        std::vector<std::string> items;
        CString text;
        for (int i = 0; i < m_dlg.m_lstServers.GetCount(); ++i) {
            m_dlg.m_lstServers.GetText(i, text);
            items.push_back(text.Bytes());
        }
        return items;
    }
    // The selected item's text, "" for none.
    std::string Selected()
    {
        const int index = m_dlg.m_lstServers.GetCurSel();
        // Giving "" here lets a case with an empty host expect that nothing is selected.
        if (index == LB_ERR)
            return "";
        CString text;
        m_dlg.m_lstServers.GetText(index, text);
        return text.Bytes();
    }

    RdapBootstrapFiles m_files;
};

TEST_F(RdapGroupTest, ListsEachHostOnceSortedAndCountsThem)
{
    const std::vector<std::string> hosts = ListedHosts();
    // 8 registry hosts and 24 supplement hosts, less the one in both, make 31.
    ASSERT_EQ(hosts.size(), 31u);
    Run([&] {
        SetText(IDC_QUERY, "example");
        EXPECT_TRUE(Control(m_dlg, IDC_RAD_RDAP)->isEnabled());
        // Another group is checked first, so that the RDAP click has a button to uncheck.
        Click(IDC_RAD_ORG);
        Click(IDC_RAD_RDAP);
        Click(IDC_RAD_RDAP);  // a repeated click reloads, never doubles
        EXPECT_EQ(Items(), hosts);
        EXPECT_EQ(Text(IDC_SERVER_COUNT), CString("31"));
        EXPECT_TRUE(Checked(IDC_RAD_RDAP));
        EXPECT_FALSE(Checked(IDC_RAD_ORG));

        Click(IDC_RAD_MIL);
        EXPECT_FALSE(Checked(IDC_RAD_RDAP));
        // The other group's two entries replace the RDAP hosts instead of joining them.
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);

        SetText(IDC_QUERY, "");
        EXPECT_FALSE(Control(m_dlg, IDC_RAD_RDAP)->isEnabled());
    });
}

struct SelectionCase {
    const char* name;
    const char* query;
    const char* host;  // the service selected, "" for none
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class RdapSelectionTest : public RdapGroupTest, public testing::WithParamInterface<SelectionCase> {};

// The service is selected as the group is shown and again when the query
// changes while it is shown.
TEST_P(RdapSelectionTest, SelectsTheServiceThatServesTheQuery)
{
    const SelectionCase& c = GetParam();
    Run([&] {
        SetText(IDC_QUERY, c.query);
        Click(IDC_RAD_RDAP);
        EXPECT_EQ(Selected(), c.host) << "as the group is shown";

        // Moves the selection to a known service in between, so that for a case with another host,
        // or none, the last check cannot pass on a selection left from the first.
        SetText(IDC_QUERY, "example.net");
        ASSERT_EQ(Selected(), "rdap.verisign.com");
        SetText(IDC_QUERY, c.query);
        EXPECT_EQ(Selected(), c.host) << "as the query changes";
    });
}

INSTANTIATE_TEST_SUITE_P(Queries, RdapSelectionTest,
                         testing::Values(SelectionCase{"Domain", "example.com", "rdap.verisign.com"},
                                         SelectionCase{"DomainOfASecondService", "nic.art", "rdap.centralnic.com"},
                                         SelectionCase{"InternationalizedDomain", "bücher.xyz", "rdap.centralnic.com"},
                                         SelectionCase{"LongestSuffix", "www.ox.ac.uk", "rdap.jisc.ac.uk"},
                                         SelectionCase{"ShorterSuffix", "bbc.co.uk", "rdap.nominet.uk"},
                                         SelectionCase{"Ipv4LongestPrefix", "192.0.2.1", "rdap.apnic.net"},
                                         SelectionCase{"Ipv4ShorterPrefix", "192.168.0.1", "rdap.arin.net"},
                                         SelectionCase{"Ipv4Prefix", "193.0.0.0/16", "rdap.db.ripe.net"},
                                         SelectionCase{"Ipv6Address", "2001:db8::1", "rdap.lacnic.net"},
                                         SelectionCase{"Ipv6Prefix", "2001:600::/32", "rdap.db.ripe.net"},
                                         SelectionCase{"AsNumberWithPrefix", "AS64500", "rdap.arin.net"},
                                         SelectionCase{"AsNumberDigits", "3200", "rdap.db.ripe.net"},
                                         SelectionCase{"SupplementDe", "example.de", "rdap.denic.de"},
                                         SelectionCase{"SupplementIo", "example.io", "rdap.identitydigital.services"},
                                         SelectionCase{"SupplementCh", "example.ch", "rdap.nic.ch"},
                                         SelectionCase{"UnservedDomain", "example.invalid", ""},
                                         SelectionCase{"UnservedAddress", "10.0.0.1", ""},
                                         SelectionCase{"UnservedAsNumber", "AS4200000000", ""},
                                         SelectionCase{"NoRdapQuery", "hostmaster@example.com", ""}),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                             return std::string(info.param.name);
                         });

// A query typed while a WHOIS group is shown selects that list's own
// serving entry, never this group's service: none when no entry serves it.
TEST_F(RdapGroupTest, AWhoisGroupShownSelectsItsOwnServingEntry)
{
    Run([&] {
        SetText(IDC_QUERY, "example");
        Click(IDC_RAD_MIL);
        // Selects an entry by hand, so that LB_ERR below shows a selection being cleared and not
        // one that was never made.
        m_dlg.m_lstServers.SetCurSel(1);
        SetText(IDC_QUERY, "example.com");
        EXPECT_EQ(m_dlg.m_lstServers.GetCurSel(), LB_ERR);
        SetText(IDC_QUERY, "example.mil");
        EXPECT_EQ(Selected(), "whois.nic.mil");
    });
}

// A list longer than the server list shows.
class LongRdapListTest : public RdapGroupTest {
protected:
    // Adds t0 to t59 to the 31 usual hosts, 91 items in all.
    LongRdapListTest() : RdapGroupTest(60) {}

    bool SelectedIsInView()
    {
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        const QRect item = list->visualItemRect(list->currentItem());
        // The whole row has to lie within the viewport; one cut off at the edge counts as out of
        // view.
        return list->viewport()->rect().contains(item);
    }
};

TEST_F(LongRdapListTest, SelectedServiceIsScrolledIntoView)
{
    Run([&] {
        SetText(IDC_QUERY, "192.0.2.1");
        Click(IDC_RAD_RDAP);
        ASSERT_EQ(m_dlg.m_lstServers.GetCount(), static_cast<int>(ListedHosts().size()) + 60);
        // This host sorts first, so the next query has to scroll from one end of the list to the
        // other.
        EXPECT_EQ(Selected(), "rdap.apnic.net");
        EXPECT_TRUE(SelectedIsInView());

        SetText(IDC_QUERY, "example.ws");  // the last item
        EXPECT_EQ(Selected(), "rdap.website.ws");
        EXPECT_TRUE(SelectedIsInView());

        // Scrolled away by the user, the same service comes back into view.
        static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST))->scrollToTop();
        // Makes sure the last item really is out of view from the top; otherwise the check after
        // the next query would pass without any scrolling.
        ASSERT_FALSE(SelectedIsInView());
        // Served by the same host as example.ws, so the selected item stays the same and only the
        // scrolling is left to be done.
        SetText(IDC_QUERY, "nic.ws");
        EXPECT_EQ(Selected(), "rdap.website.ws");
        EXPECT_TRUE(SelectedIsInView());

        // A service in the middle of the list, reached from its end, so the view has to scroll
        // upwards as well.
        SetText(IDC_QUERY, "nic.t30");
        EXPECT_EQ(Selected(), "rdap.nic.t30");
        EXPECT_TRUE(SelectedIsInView());

        // Another group's list shows from its top.
        Click(IDC_RAD_COM);
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        // The row at the viewport's top left corner is the first one only if the RDAP list's
        // scroll position was not carried over.
        EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0);
    });
}

}  // namespace
