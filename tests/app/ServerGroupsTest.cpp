/*
 * Drives the main dialog through its group buttons and query field and checks what the user would
 * then see. Clicking a group button must replace the server list, show the new count, and leave
 * that button as the one checked. The query text decides whether the buttons and the list are
 * enabled, so each test puts text in the query before it clicks. Emptying the query disables the
 * controls but keeps the check and the list.
 */
#include "tests/app/AppFixture.h"

#include "resources/ResourceIds.h"

#include <QAbstractButton>
#include <QTest>

#include <array>

namespace {

// IDC_RAD_RDAP has no GroupCase below but belongs here, so a check left on it would still break
// the count of one.
constexpr std::array<int, 8> kGroupButtons = {IDC_RAD_AZ,  IDC_RAD_COM, IDC_RAD_EDU, IDC_RAD_GOV,
                                              IDC_RAD_MIL, IDC_RAD_NET, IDC_RAD_ORG, IDC_RAD_RDAP};

struct GroupCase {
    int button;
    int count;
    const char* first;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << "button " << c.button; }

class GroupClickTest : public MainDialogTest, public testing::WithParamInterface<GroupCase> {
protected:
    void Click(int id) { QTest::mouseClick(Control(m_dlg, id), Qt::LeftButton); }
    int CheckedButtons()
    {
        int checked = 0;
        for (const int id : kGroupButtons) {
            // The cast is not checked at run time, so each id in kGroupButtons must name a button.
            checked += static_cast<QAbstractButton*>(Control(m_dlg, id))->isChecked() ? 1 : 0;
        }
        return checked;
    }
};

TEST_P(GroupClickTest, FillsTheListAndShowsItsCount)
{
    const GroupCase& c = GetParam();
    Run([&] {
        SetText(IDC_QUERY, "example");
        Click(IDC_RAD_COM);
        // Selects a row so that the LB_ERR expected below shows the clicks cleared it; "example"
        // has no suffix for an entry to serve.
        m_dlg.m_lstServers.SetCurSel(0);
        SetText(IDC_TIMEOUT, "99");  // an edit no exchange has read yet
        // This click must also put 20 back over the unread 99.
        Click(c.button);
        Click(c.button);  // a repeated click reloads, never doubles
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), c.count);
        EXPECT_EQ(Text(IDC_SERVER_COUNT), CString(std::to_string(c.count)));
        CString first;
        m_dlg.m_lstServers.GetText(0, first);
        EXPECT_EQ(first, CString(c.first));
        EXPECT_EQ(m_dlg.m_lstServers.GetCurSel(), LB_ERR);
        EXPECT_EQ(CheckedButtons(), 1);
        EXPECT_TRUE(static_cast<QAbstractButton*>(Control(m_dlg, c.button))->isChecked());
        EXPECT_EQ(Text(IDC_TIMEOUT), CString("20"));
    });
}

// Counts and first hosts are literals, so a change to a group's list must be repeated here. The
// button id names the case and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupClickTest,
    testing::Values(GroupCase{IDC_RAD_ORG, 1, "whois.pir.org"}, GroupCase{IDC_RAD_MIL, 2, "whois.nic.mil"},
                    GroupCase{IDC_RAD_AZ, 116, "whois.nic.ac"}, GroupCase{IDC_RAD_COM, 20, "whois.alabanza.com"},
                    GroupCase{IDC_RAD_EDU, 50, "whois.berkeley.edu"}, GroupCase{IDC_RAD_GOV, 16, "vm1.hqadmin.doe.gov"},
                    GroupCase{IDC_RAD_NET, 25, "whois.abuse.net"}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::to_string(info.param.button); });

struct QueryCase {
    const char* name;
    const char* text;
    bool enabled;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

class QueryFieldTest : public MainDialogTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(QueryFieldTest, QueryTextEnablesTheGroupsAndTheList)
{
    const QueryCase& c = GetParam();
    Run([&] {
        // Starts from a non-empty query, so the Empty case tests the change from enabled to
        // disabled.
        SetText(IDC_QUERY, "x");
        SetText(IDC_QUERY, c.text);
        for (const int id : kGroupButtons) {
            EXPECT_EQ(Control(m_dlg, id)->isEnabled(), c.enabled) << id;
        }
        EXPECT_EQ(Control(m_dlg, IDC_SERVER_LIST)->isEnabled(), c.enabled);
    });
}

// A single space counts as text: the query isn't trimmed before the test for empty.
INSTANTIATE_TEST_SUITE_P(Texts, QueryFieldTest,
                         testing::Values(QueryCase{"Empty", "", false}, QueryCase{"Blank", " ", true},
                                         QueryCase{"Name", "example.com", true}),
                         [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, EmptyingTheQueryKeepsTheCheckAndTheList)
{
    Run([&] {
        // The key press enables IDC_RAD_MIL, as a disabled button would ignore the click.
        QTest::keyClicks(Control(m_dlg, IDC_QUERY), "a");
        QTest::mouseClick(Control(m_dlg, IDC_RAD_MIL), Qt::LeftButton);
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_Backspace);
        EXPECT_FALSE(Control(m_dlg, IDC_RAD_MIL)->isEnabled());
        EXPECT_TRUE(m_dlg.m_radMil.GetCheck());
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);
    });
}

}  // namespace
