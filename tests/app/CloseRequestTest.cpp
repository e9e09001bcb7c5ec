#include "tests/app/QuerySessionFixture.h"
#include "tests/support/X11CloseRequest.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <string>

// The window system's close request during a session, on a real X server: it
// takes effect once the session and its box are over, whether it came while
// the session waited for a silent server or while the time-out box showed.
namespace {

enum class CloseArrives { DuringTheWait, WhileTheBoxShows };

std::string NameOf(CloseArrives when)
{
    return when == CloseArrives::DuringTheWait ? "DuringTheWait" : "WhileTheBoxShows";
}

void PrintTo(CloseArrives when, std::ostream* out) { *out << NameOf(when); }

class CloseRequestTest : public QuerySessionTest, public testing::WithParamInterface<CloseArrives> {
protected:
    CloseRequestTest() { uiseams::SetMessageBoxScript(nullptr); }

    // Sends the close request at its moment, and answers the box a while
    // after it shows, so that the box's own run has handled what was queued.
    void WatchForTheBox(CloseArrives when)
    {
        QObject::connect(&m_boxWatch, &QTimer::timeout, [this, when] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == m_box) {
                return;
            }
            m_box = box;
            m_boxText = box->text();
            if (when == CloseArrives::WhileTheBoxShows) {
                m_sent = testsupport::SendCloseRequest(m_dlg.Widget()->winId());
            }
            QTimer::singleShot(300, box, [box] { box->accept(); });
        });
        m_boxWatch.start(20);
    }

    QTimer m_boxWatch;
    QMessageBox* m_box = nullptr;
    QString m_boxText;
    bool m_sent = false;
};

TEST_P(CloseRequestTest, EndsTheProgramOnceTheSessionAndItsBoxAreOver)
{
    const CloseArrives when = GetParam();
    testsupport::WhoisServer server(testsupport::WhoisScenario::SilentServer());
    bool openAfterSession = true;
    const int result = Run([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.Widget()));
        SelectServer();
        PointAt(server);
        WatchForTheBox(when);
        if (when == CloseArrives::DuringTheWait) {
            QTimer::singleShot(100, [this] { m_sent = testsupport::SendCloseRequest(m_dlg.Widget()->winId()); });
        }
        DoubleClickServer();
        openAfterSession = m_dlg.Widget() != nullptr && m_dlg.Widget()->isVisible();
    });
    EXPECT_TRUE(m_sent);
    EXPECT_NE(m_box, nullptr);
    EXPECT_TRUE(m_boxText.contains("connection-timeout")) << m_boxText.toStdString();
    EXPECT_FALSE(openAfterSession);
    EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Close, CloseRequestTest,
                         testing::Values(CloseArrives::DuringTheWait, CloseArrives::WhileTheBoxShows),
                         [](const testing::TestParamInfo<CloseArrives>& info) { return NameOf(info.param); });

}  // namespace
