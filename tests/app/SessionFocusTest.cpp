#include "tests/app/QuerySessionFixture.h"

#include "resources/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

// Where the keyboard focus is when a session starts, and how the session goes;
// afterwards the focus must be where it was, or in the field whose data
// exchange failed, with the field's whole text selected.
struct FocusCase {
    const char* name;
    int focusBefore;
    bool realBoxes;                           // boxes shown on screen and closed with Enter
    std::function<void(CQueryDlg&)> prepare;  // after the server is selected
    int focusAfter = 0;                       // 0: where it was before
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class SessionFocus : public QuerySessionTest {
protected:
    void ActivateWindow()
    {
        QApplication::setActiveWindow(m_dlg.Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.Widget()));
    }
    // A user's double-click on the selected server, which also gives the list the focus.
    void DoubleClickWithThePointer()
    {
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        const QPoint item = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, item);
    }
    void CloseBoxesWithEnter()
    {
        uiseams::SetMessageBoxScript(nullptr);
        m_closer = std::make_unique<QTimer>();
        QObject::connect(m_closer.get(), &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        m_closer->start(0);
    }

    WhoisServer m_server{WhoisScenario::ReplyThenClose("ok\r\n")};
    std::unique_ptr<QTimer> m_closer;
};

class SessionFocusTest : public SessionFocus, public testing::WithParamInterface<FocusCase> {};

TEST_P(SessionFocusTest, FocusGoesBackWhereItWas)
{
    const FocusCase& c = GetParam();
    Run([&] {
        ActivateWindow();
        SelectServer();
        PointAt(m_server);
        c.prepare(m_dlg);
        if (c.realBoxes)
            CloseBoxesWithEnter();
        QWidget* before = Control(m_dlg, c.focusBefore);
        before->setFocus();
        if (c.focusBefore == IDC_SERVER_LIST)
            DoubleClickWithThePointer();
        else
            DoubleClickServer();
        m_closer.reset();

        // The control that keys go to while the window is active, and again
        // once it is active after a box.
        QWidget* after = c.focusAfter != 0 ? Control(m_dlg, c.focusAfter) : before;
        EXPECT_EQ(m_dlg.Widget()->focusWidget(), after);
        if (auto* field = qobject_cast<QLineEdit*>(after)) {
            EXPECT_EQ(field->selectedText(), c.focusAfter != 0 ? field->text() : QString());
        }
    });
}

// While the session waits no control has the focus: the list gives it up as
// it is disabled, without handing it on through the controls disabled after
// it, and gets it back at the end.
TEST_F(SessionFocus, TheFocusWaitsWithNoControlAndComesBack)
{
    Run([&] {
        ActivateWindow();
        SelectServer();
        PointAt(m_server);
        QWidget* list = Control(m_dlg, IDC_SERVER_LIST);
        list->setFocus();
        std::vector<QWidget*> focused;
        const auto watch = QObject::connect(qApp, &QApplication::focusChanged,
                                            [&](QWidget*, QWidget* now) { focused.push_back(now); });
        DoubleClickServer();
        QObject::disconnect(watch);
        EXPECT_EQ(focused, (std::vector<QWidget*>{nullptr, list}));
    });
}

void Nothing(CQueryDlg&) {}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionFocusTest,
    testing::Values(FocusCase{"Reply", IDC_SERVER_LIST, false, Nothing},
                    FocusCase{
                        "ErrorBoxOnScreen", IDC_SERVER_LIST, true,
                        [](CQueryDlg&) { netseams::SetServiceEntry("whois", "tcp", testsupport::RefusingPort()); }},
                    FocusCase{"InvalidTimeoutField", IDC_SERVER_LIST, false,
                              [](CQueryDlg& dlg) { dlg.GetDlgItem(IDC_TIMEOUT)->SetWindowText("abc"); }, IDC_TIMEOUT},
                    FocusCase{"InvalidTimeoutFieldBoxOnScreen", IDC_SERVER_LIST, true,
                              [](CQueryDlg& dlg) { dlg.GetDlgItem(IDC_TIMEOUT)->SetWindowText("-5"); }, IDC_TIMEOUT},
                    FocusCase{"FromTheQueryField", IDC_QUERY, false, Nothing}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
