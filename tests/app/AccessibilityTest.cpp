/*
 * Checks what a screen reader gets from the main window by querying Qt's accessibility interfaces
 * for its controls. The tests drive the dialog with the fixture's helpers and simulated clicks,
 * then compare accessible names, roles, states and actions with the dialog's own contents. Where a
 * session is needed, a local WhoisServer plays a fixed scenario. The group buttons and the server
 * list are also operated through their accessible actions, to show that these have the effect of a
 * mouse.
 */
#include "tests/app/QuerySessionFixture.h"

#include "resources/ResourceIds.h"
#include "tests/support/ProcessEventsUntil.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <vector>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

constexpr int kGroupButtons[] = {IDC_RAD_COM, IDC_RAD_EDU, IDC_RAD_GOV, IDC_RAD_ORG,
                                 IDC_RAD_NET, IDC_RAD_MIL, IDC_RAD_AZ,  IDC_RAD_RDAP};

// What assistive technology reads of the main window's controls.
class AccessibilityTest : public QuerySessionTest {
protected:
    QAccessibleInterface* Accessible(int id) { return QAccessible::queryAccessibleInterface(Control(m_dlg, id)); }
    QString Name(int id) { return Accessible(id)->text(QAccessible::Name); }
    // Returns all checked buttons, in the order of kGroupButtons, so a comparison with a
    // one-element vector also fails if a second button is still checked.
    std::vector<int> CheckedForAssistiveTechnology()
    {
        std::vector<int> checked;
        for (int id : kGroupButtons) {
            if (Accessible(id)->state().checked)
                checked.push_back(id);
        }
        return checked;
    }
};

TEST_F(AccessibilityTest, ValueFieldsAreReadAsTheirCaptionAndTheirValue)
{
    // The reply is 21 bytes long: 8 for "Domain: ", 11 for "example.org" and 2 for the line end.
    // The byte count below expects that number.
    WhoisServer server(WhoisScenario::ReplyThenClose("Domain: example.org\r\n"));
    Run([&] {
        // Before anything is selected or received there is no value, and the name is the caption
        // alone.
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available:");
        EXPECT_EQ(Name(IDC_BYTES_RECEIVED), "Bytes received:");
        EXPECT_EQ(Accessible(IDC_BYTES_RECEIVED)->role(), QAccessible::StaticText);

        SelectServer();
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available: 1");

        PointAt(server);
        DoubleClickServer();
        EXPECT_EQ(Name(IDC_BYTES_RECEIVED), "Bytes received: 21");
        // The control's own text is still the bare number; the caption is joined to it in the
        // accessible name.
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("21"));

        QTest::mouseClick(Control(m_dlg, IDC_RAD_AZ), Qt::LeftButton);
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available: 116");
    });
}

TEST_F(AccessibilityTest, FailedSessionIsReadAsAnErrorCount)
{
    // The server closes the connection without a reply, so the field shows a word where the count
    // would be, and the accessible name has to carry it.
    WhoisServer server(WhoisScenario::CloseAtOnce());
    Run([&] {
        SelectServer();
        PointAt(server);
        DoubleClickServer();
        EXPECT_EQ(Name(IDC_BYTES_RECEIVED), "Bytes received: Error");
    });
}

TEST_F(AccessibilityTest, GroupButtonsAreRadioButtonsThatTellTheirCheck)
{
    Run([&] {
        // The group buttons are disabled while the query is empty, as
        // DisabledGroupButtonOffersNoAction relies on, so a query is entered before they are
        // clicked.
        SetText(IDC_QUERY, "example.org");
        for (int id : kGroupButtons) {
            EXPECT_EQ(Accessible(id)->role(), QAccessible::RadioButton) << id;
            EXPECT_TRUE(Accessible(id)->state().checkable) << id;
        }
        EXPECT_EQ(Name(IDC_RAD_AZ), ".ac - .za");
        // Entering a query enables the buttons but must not check one.
        EXPECT_TRUE(CheckedForAssistiveTechnology().empty());

        QTest::mouseClick(Control(m_dlg, IDC_RAD_GOV), Qt::LeftButton);
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_GOV});
        // A second group is chosen to show that the first button loses its check in the accessible
        // state as well.
        QTest::mouseClick(Control(m_dlg, IDC_RAD_NET), Qt::LeftButton);
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_NET});
    });
}

// A screen reader's action on a group button works as a click: the group is
// shown, and the checking rule stays the dialog's own.
TEST_F(AccessibilityTest, RadioButtonActionShowsItsGroup)
{
    Run([&] {
        SetText(IDC_QUERY, "example.org");
        // Starts with another group checked, so the action below has to move the check and not
        // merely set it.
        QTest::mouseClick(Control(m_dlg, IDC_RAD_ORG), Qt::LeftButton);
        QAccessibleActionInterface* actions = Accessible(IDC_RAD_MIL)->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Ends the test if the action is not offered, since calling it would then prove nothing.
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_MIL});
        // The list and the count label are both compared, to show that the action loaded the group
        // and did more than move the check mark.
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);
        EXPECT_EQ(Text(IDC_SERVER_COUNT), CString("2"));

        // Pressed again, a checked button stays checked and reloads its group.
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_MIL});
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);
    });
}

// No query is entered here, which is what keeps the button disabled.
TEST_F(AccessibilityTest, DisabledGroupButtonOffersNoAction)
{
    Run([&] {
        QAccessibleInterface* button = Accessible(IDC_RAD_COM);
        EXPECT_TRUE(button->state().disabled);
        EXPECT_FALSE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // Called although it is not offered: a client may skip the list of names, and the button
        // must still stay unchecked and the server list empty.
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(CheckedForAssistiveTechnology().empty());
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 0);
    });
}

}  // namespace

namespace {

// The server list's "activate", on the list and on its selected item, starts
// the session as a double-click does, once the request has been answered.
enum class ActivateOn { List, SelectedItem };

void PrintTo(ActivateOn on, std::ostream* out) { *out << (on == ActivateOn::List ? "List" : "SelectedItem"); }

class ActivateTest : public AccessibilityTest, public testing::WithParamInterface<ActivateOn> {
protected:
    // For SelectedItem a row must already be selected, since its index picks the child. A missing
    // child gives a null pointer, which the test's ASSERT_NE catches.
    QAccessibleActionInterface* Actions(ActivateOn on)
    {
        QAccessibleInterface* list = Accessible(IDC_SERVER_LIST);
        QAccessibleInterface* target = on == ActivateOn::List ? list : list->child(m_dlg.m_lstServers.GetCurSel());
        return target != nullptr ? target->actionInterface() : nullptr;
    }
};

TEST_P(ActivateTest, StartsTheSessionOnTheSelectedServer)
{
    WhoisServer server(WhoisScenario::ReplyThenClose("Domain: example.org\r\n"));
    CString beforeAnswer;
    Run([&] {
        SelectServer();
        PointAt(server);
        QAccessibleActionInterface* actions = Actions(GetParam());
        ASSERT_NE(actions, nullptr);
        // value(0) gives an empty string if there are no actions, so the comparison fails cleanly
        // where an index would be out of range.
        EXPECT_EQ(actions->actionNames().value(0), "activate");
        actions->doAction("activate");
        // Read before events are processed again, to show that doAction returns before the reply
        // is in the result field.
        beforeAnswer = ResultText();
        // The session needs the event loop to go on, so events are processed until text arrives;
        // if none does, the ASSERT ends the test.
        ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return !ResultText().IsEmpty(); }));
        EXPECT_EQ(ResultText(), CString("Domain: example.org\r\n"));
    });
    EXPECT_EQ(beforeAnswer, CString(""));
    EXPECT_TRUE(m_boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(On, ActivateTest, testing::Values(ActivateOn::List, ActivateOn::SelectedItem),
                         [](const testing::TestParamInfo<ActivateOn>& info) {
                             return info.param == ActivateOn::List ? "List" : "SelectedItem";
                         });

TEST_F(AccessibilityTest, ListItemsAreReadByNameAndOnlyASelectionActivates)
{
    Run([&] {
        SelectServer();
        // Loading another group replaces the rows and leaves none selected, which the checks for a
        // missing "activate" below depend on.
        QTest::mouseClick(Control(m_dlg, IDC_RAD_COM), Qt::LeftButton);
        QAccessibleInterface* list = Accessible(IDC_SERVER_LIST);
        ASSERT_EQ(list->childCount(), m_dlg.m_lstServers.GetCount());
        // At least two rows are needed, because row 1 is selected later and compared with the
        // unselected row 0.
        ASSERT_GT(list->childCount(), 1);
        CString first;
        m_dlg.m_lstServers.GetText(0, first);
        QAccessibleInterface* item = list->child(0);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(first.GetString()));
        // Checks the link in both directions: the list finds the item at index 0, and the item
        // names the list as its parent.
        EXPECT_EQ(list->indexOfChild(item), 0);
        EXPECT_EQ(item->parent(), list);
        // Nothing selected: nothing to activate.
        EXPECT_FALSE(list->actionInterface()->actionNames().contains("activate"));
        EXPECT_TRUE(item->actionInterface()->actionNames().isEmpty());
        // With row 1 selected, "activate" must appear on that item and stay absent from row 0.
        m_dlg.m_lstServers.SetCurSel(1);
        EXPECT_TRUE(list->child(1)->state().selected);
        EXPECT_EQ(list->child(1)->actionInterface()->actionNames(), QStringList{"activate"});
        EXPECT_TRUE(list->child(0)->actionInterface()->actionNames().isEmpty());
        // A disabled list offers nothing.
        SetText(IDC_QUERY, "");
        EXPECT_FALSE(list->actionInterface()->actionNames().contains("activate"));
        EXPECT_TRUE(list->child(1)->actionInterface()->actionNames().isEmpty());
    });
}

}  // namespace
