/*
 * Sends key events to controls of the running main dialog and checks which group or session they
 * start. The group keys are tested once per digit, from two different fields, and again while the
 * groups are disabled. The Space tests use the session fixture, so that a started session reaches
 * a local server and leaves a reply to look for.
 */
#include "tests/app/QuerySessionFixture.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>

#include <string>

// The keys beyond the controls' own: Ctrl+1 to Ctrl+8 choose the groups in
// their order on screen from anywhere in the window, Space in the server list
// starts the session on the selected server.
namespace {

struct GroupKey {
    // Qt's codes for the digit keys equal their ASCII codes, so a cast to char gives the digit:
    // Key_4 prints as "Ctrl+4".
    Qt::Key digit;
    int groupId;
};

void PrintTo(const GroupKey& key, std::ostream* out) { *out << "Ctrl+" << static_cast<char>(key.digit); }

class GroupKeyTest : public MainDialogTest, public testing::WithParamInterface<GroupKey> {};

TEST_P(GroupKeyTest, ChoosesTheGroupItsPlaceOnScreenNames)
{
    const GroupKey key = GetParam();
    Run([&] {
        // The groups are disabled while there is no query, and the keys would then do nothing.
        SetText(IDC_QUERY, "example.org");
        // From the query field and from the timeout field alike.
        for (const int from : {IDC_QUERY, IDC_TIMEOUT}) {
            // Starts from another group so that the key has something to change. Ctrl+8 finds its
            // group already chosen in the first pass and Ctrl+1 in the second, so for these two
            // the other pass shows the change.
            QTest::mouseClick(Control(m_dlg, from == IDC_QUERY ? IDC_RAD_RDAP : IDC_RAD_COM), Qt::LeftButton);
            Control(m_dlg, from)->setFocus();
            QTest::keyClick(Control(m_dlg, from), key.digit, Qt::ControlModifier);
            EXPECT_TRUE(static_cast<QAbstractButton*>(Control(m_dlg, key.groupId))->isChecked());
            for (const int other : {IDC_RAD_COM, IDC_RAD_EDU, IDC_RAD_GOV, IDC_RAD_ORG, IDC_RAD_NET, IDC_RAD_MIL,
                                    IDC_RAD_AZ, IDC_RAD_RDAP}) {
                if (other != key.groupId) {
                    EXPECT_FALSE(static_cast<QAbstractButton*>(Control(m_dlg, other))->isChecked()) << other;
                }
            }
            EXPECT_GT(m_dlg.m_lstServers.GetCount(), 0);
            EXPECT_EQ(Text(IDC_SERVER_COUNT), CString(std::to_string(m_dlg.m_lstServers.GetCount())));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(TopToBottom, GroupKeyTest,
                         testing::Values(GroupKey{Qt::Key_1, IDC_RAD_COM}, GroupKey{Qt::Key_2, IDC_RAD_EDU},
                                         GroupKey{Qt::Key_3, IDC_RAD_GOV}, GroupKey{Qt::Key_4, IDC_RAD_ORG},
                                         GroupKey{Qt::Key_5, IDC_RAD_NET}, GroupKey{Qt::Key_6, IDC_RAD_MIL},
                                         GroupKey{Qt::Key_7, IDC_RAD_AZ}, GroupKey{Qt::Key_8, IDC_RAD_RDAP}),
                         [](const testing::TestParamInfo<GroupKey>& info) {
                             // Test names cannot contain a plus sign, so the case for Ctrl+1 is
                             // named "Ctrl1".
                             return "Ctrl" + std::string(1, static_cast<char>(info.param.digit));
                         });

TEST_F(MainDialogTest, GroupKeysDoNothingWhileTheGroupsAreDisabled)
{
    Run([&] {
        // No query has been typed yet, so the groups are still disabled and the list stays empty.
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_4, Qt::ControlModifier);
        EXPECT_FALSE(static_cast<QAbstractButton*>(Control(m_dlg, IDC_RAD_ORG))->isChecked());
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 0);
        // Ctrl+9 and a plain digit are no group keys: the digit is typed.
        SetText(IDC_QUERY, "a");
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_9, Qt::ControlModifier);
        // Puts the caret behind the "a", so that the digit typed next gives "a4" and not "4a".
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_End);
        QTest::keyClick(Control(m_dlg, IDC_QUERY), Qt::Key_4);
        EXPECT_EQ(Text(IDC_QUERY), CString("a4"));
        // The .org group is the one Ctrl+4 would choose, so it shows whether the plain 4 was taken
        // for a group key.
        EXPECT_FALSE(static_cast<QAbstractButton*>(Control(m_dlg, IDC_RAD_ORG))->isChecked());
    });
}

TEST_F(QuerySessionTest, SpaceInTheListStartsTheSessionOnTheSelectedServer)
{
    testsupport::WhoisServer server(testsupport::WhoisScenario::ReplyThenClose("Domain: example.org\r\n"));
    Run([&] {
        SelectServer();
        PointAt(server);
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        // The whole session runs inside the key event, so the reply is already there when keyClick
        // returns.
        EXPECT_EQ(ResultText(), CString("Domain: example.org\r\n"));
        EXPECT_EQ(m_dlg.m_lstServers.GetCurSel(), 0);
    });
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(QuerySessionTest, SpaceWithNothingSelectedOnlySelects)
{
    Run([&] {
        SelectServer();
        // Undoes the selection SelectServer made but leaves the list filled.
        m_dlg.m_lstServers.SetCurSel(-1);
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(ResultText(), CString(""));
        // A session that received a reply would have left a count here, and one that failed would
        // have shown a box, which is checked after the run.
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString(""));
    });
    EXPECT_TRUE(m_boxes.shown.empty());
}

}  // namespace
