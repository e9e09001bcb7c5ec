#include "tests/app/QuerySessionFixture.h"

#include "resources/ResourceIds.h"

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
    WhoisServer server(WhoisScenario::ReplyThenClose("Domain: example.org\r\n"));
    Run([&] {
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available:");
        EXPECT_EQ(Name(IDC_BYTES_RECEIVED), "Bytes received:");
        EXPECT_EQ(Accessible(IDC_BYTES_RECEIVED)->role(), QAccessible::StaticText);

        SelectServer();
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available: 1");

        PointAt(server);
        DoubleClickServer();
        EXPECT_EQ(Name(IDC_BYTES_RECEIVED), "Bytes received: 21");
        EXPECT_EQ(Text(IDC_BYTES_RECEIVED), CString("21"));

        QTest::mouseClick(Control(m_dlg, IDC_RAD_AZ), Qt::LeftButton);
        EXPECT_EQ(Name(IDC_SERVER_COUNT), "Servers available: 116");
    });
}

TEST_F(AccessibilityTest, FailedSessionIsReadAsAnErrorCount)
{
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
        SetText(IDC_QUERY, "example.org");
        for (int id : kGroupButtons) {
            EXPECT_EQ(Accessible(id)->role(), QAccessible::RadioButton) << id;
            EXPECT_TRUE(Accessible(id)->state().checkable) << id;
        }
        EXPECT_EQ(Name(IDC_RAD_AZ), ".ac - .za");
        EXPECT_TRUE(CheckedForAssistiveTechnology().empty());

        QTest::mouseClick(Control(m_dlg, IDC_RAD_GOV), Qt::LeftButton);
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_GOV});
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
        QTest::mouseClick(Control(m_dlg, IDC_RAD_ORG), Qt::LeftButton);
        QAccessibleActionInterface* actions = Accessible(IDC_RAD_MIL)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_MIL});
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);
        EXPECT_EQ(Text(IDC_SERVER_COUNT), CString("2"));

        // Pressed again, a checked button stays checked and reloads its group.
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(CheckedForAssistiveTechnology(), std::vector<int>{IDC_RAD_MIL});
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 2);
    });
}

TEST_F(AccessibilityTest, DisabledGroupButtonOffersNoAction)
{
    Run([&] {
        QAccessibleInterface* button = Accessible(IDC_RAD_COM);
        EXPECT_TRUE(button->state().disabled);
        EXPECT_FALSE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(CheckedForAssistiveTechnology().empty());
        EXPECT_EQ(m_dlg.m_lstServers.GetCount(), 0);
    });
}

}  // namespace
