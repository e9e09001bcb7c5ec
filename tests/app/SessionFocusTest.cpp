#include "tests/app/QuerySessionFixture.h"

#include "resources/ResourceIds.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

using testsupport::WhoisScenario;
using testsupport::WhoisServer;

namespace {

// Where the keyboard focus is when a session starts, and how the session goes;
// afterwards the focus must be there again.
struct FocusCase {
    const char* name;
    int focusBefore;
    bool realBoxes;                           // boxes shown on screen and closed with Enter
    std::function<void(CQueryDlg&)> prepare;  // after the server is selected
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class SessionFocusTest : public QuerySessionTest, public testing::WithParamInterface<FocusCase> {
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
        EXPECT_EQ(m_dlg.Widget()->focusWidget(), before);
    });
}

void Nothing(CQueryDlg&) {}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionFocusTest,
    testing::Values(
        FocusCase{"Reply", IDC_SERVER_LIST, false, Nothing},
        FocusCase{"ErrorBoxOnScreen", IDC_SERVER_LIST, true,
                  [](CQueryDlg&) { netseams::SetServiceEntry("whois", "tcp", testsupport::RefusingPort()); }},
        FocusCase{"InvalidTimeoutField", IDC_SERVER_LIST, false,
                  [](CQueryDlg& dlg) { dlg.GetDlgItem(IDC_TIMEOUT)->SetWindowText("abc"); }},
        FocusCase{"FromTheQueryField", IDC_QUERY, false, Nothing}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
