/*
 * Tests loading a menu from a resource module, showing its popup and sending the chosen command to
 * the owner window. Track does the common work: it registers a callback, loads the menu, shows the
 * popup, destroys the menu and then lets queued events run. The callback acts as the user while
 * TrackPopupMenu blocks, and the window's message map records the commands that arrive. The tests
 * then compare the item texts and the commands.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "tests/support/DialogRun.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

constexpr UINT kMenuId = 7;
constexpr UINT kFirstCommand = 501;
constexpr UINT kSecondCommand = 502;
constexpr UINT kThirdCommand = 503;

const MenuItemTemplate kItems[] = {{"&First", kFirstCommand}, {"&Second", kSecondCommand}};
// The popup's title is a mere space, as tests reach the popup by its index and track it directly.
const MenuPopupTemplate kPopups[] = {{" ", kItems}};
const MenuTemplate kMenu = {kPopups};
const MenuResource kMenus[] = {{kMenuId, &kMenu}};
const ResourceModule kModule = {{}, {}, {}, kMenus};

// A window whose message table counts the two commands.
class CommandWindow : public CWnd {
public:
    CommandWindow() { Attach(&m_widget, 0, nullptr); }

    void OnFirst() { m_commands.push_back(kFirstCommand); }
    void OnSecond() { m_commands.push_back(kSecondCommand); }
    void OnThird() { m_commands.push_back(kThirdCommand); }

    // Keeps each id in order of arrival, repeats included, so comparing with a one-element vector
    // also proves that the command came just once.
    std::vector<UINT> m_commands;

private:
    QWidget m_widget;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandWindow, CWnd)
    ON_COMMAND(kFirstCommand, OnFirst)
    ON_COMMAND(kSecondCommand, OnSecond)
    ON_COMMAND(kThirdCommand, OnThird)
END_MESSAGE_MAP()

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { AfxSetResourceModule(&kModule); }
    void TearDown() override { AfxSetResourceModule(nullptr); }

    // Tracks the loaded menu's popup, with what `add` appends to it; `user`
    // acts on the popup once it is on screen.
    void Track(const std::function<void(QMenu&)>& user, const std::function<void(CMenu&)>& add = {})
    {
        // Has to be registered before TrackPopupMenu, which does not return until the popup
        // closes. The position and texts are copied first, while the popup is still open.
        testsupport::WhenNextModalRuns([this, user] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            m_shownAt = popup->geometry().topLeft();
            for (const QAction* action : popup->actions())
                m_texts << action->text();
            user(*popup);
        });
        ASSERT_TRUE(m_menu.LoadMenu(kMenuId));
        if (add)
            add(*m_menu.GetSubMenu(0));
        EXPECT_TRUE(m_menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 40, 50, &m_window));
        // Copied before events are processed, to tell a command sent during tracking from one
        // delivered later.
        m_commandsOnReturn = m_window.m_commands;
        // Destroyed before the queued events run, so the tests also show that the command does not
        // depend on the menu still existing.
        m_menu.DestroyMenu();
        QCoreApplication::processEvents();
    }

    CMenu m_menu;
    CommandWindow m_window;
    QPoint m_shownAt;
    // Grows with each Track call, so a test that tracks twice clears it in between.
    QStringList m_texts;
    std::vector<UINT> m_commandsOnReturn;
};

TEST_F(MenuTest, LoadsOnlyMenusTheModuleHas)
{
    // No menu has id 8 here, and loading it must fail without spoiling the load that follows.
    EXPECT_FALSE(m_menu.LoadMenu(kMenuId + 1));
    ASSERT_TRUE(m_menu.LoadMenu(kMenuId));
    EXPECT_NE(m_menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(-1), nullptr);
    m_menu.DestroyMenu();
    EXPECT_EQ(m_menu.GetSubMenu(0), nullptr);
}

class MenuButtonTest : public MenuTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(MenuButtonTest, ChosenItemReachesTheOwnerAfterTheMenuCloses)
{
    Track([](QMenu& popup) {
        const QRect second = popup.actionGeometry(popup.actions().at(1));
        QTest::mouseClick(&popup, GetParam(), {}, second.center());
    });
    EXPECT_EQ(m_shownAt, QPoint(40, 50));
    EXPECT_EQ(m_texts, (QStringList{"&First", "&Second"}));
    // Empty on return and holding one command after processEvents: the command is queued and not
    // sent from within the tracking call.
    EXPECT_TRUE(m_commandsOnReturn.empty());
    EXPECT_EQ(m_window.m_commands, std::vector<UINT>{kSecondCommand});
}

// TPM_RIGHTBUTTON lets either button choose an item, hence the same test for both.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest, ::testing::Values(Qt::LeftButton, Qt::RightButton));

TEST_F(MenuTest, MnemonicChoosesItsItem)
{
    Track([](QMenu& popup) { QTest::keyClick(&popup, Qt::Key_F); });
    EXPECT_EQ(m_window.m_commands, std::vector<UINT>{kFirstCommand});
}

TEST_F(MenuTest, AnAppendedItemFollowsTheResourcesItemsAndReachesTheOwner)
{
    Track([](QMenu& popup) { QTest::keyClick(&popup, Qt::Key_T); },
          [](CMenu& popup) {
              EXPECT_TRUE(popup.AppendMenu(MF_STRING, kThirdCommand, "&Third host.test"));
              // A greyed item is refused, so the popup ends up with three texts and not four.
              EXPECT_FALSE(popup.AppendMenu(MF_GRAYED, kThirdCommand, "&Grayed"));
          });
    EXPECT_EQ(m_texts, (QStringList{"&First", "&Second", "&Third host.test"}));
    EXPECT_EQ(m_window.m_commands, std::vector<UINT>{kThirdCommand});
}

TEST_F(MenuTest, AnAppendedItemLastsAsLongAsTheLoadedMenu)
{
    Track([](QMenu& popup) { popup.close(); },
          [](CMenu& popup) { popup.AppendMenu(MF_STRING, kThirdCommand, "&Third"); });
    m_texts.clear();
    // Track loads the menu afresh, and the item appended to the earlier load must not come back
    // from the shared template.
    Track([](QMenu& popup) { popup.close(); });
    EXPECT_EQ(m_texts, (QStringList{"&First", "&Second"}));
}

TEST_F(MenuTest, EscapeChoosesNothing)
{
    Track([](QMenu& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
    // The two texts prove that the popup was shown; without them an empty command list could mean
    // that nothing opened.
    EXPECT_EQ(m_texts.size(), 2);
    EXPECT_TRUE(m_window.m_commands.empty());
}

}  // namespace
