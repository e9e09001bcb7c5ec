#include "tests/app/QuerySessionFixture.h"

#include "platform/net/NetSeams.h"
#include "tests/support/DialogRun.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

class QuerySessionTest::CaptionWatcher : public QObject {
public:
    explicit CaptionWatcher(QuerySessionTest& test) : m_test(test) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            m_test.m_captions.push_back(Snapshot(static_cast<QWidget*>(watched)->windowTitle()));
        // The filter only watches, and the event goes on to the dialog.
        return false;
    }

private:
    CaptionStep Snapshot(const QString& caption) const
    {
        CaptionStep step{caption, QApplication::overrideCursor() != nullptr, {}, DeadlinePeriod()};
        for (int id : kSessionControls)
            step.enabled.push_back(m_test.Control(m_test.m_dlg, id)->isEnabled());
        return step;
    }

    // The period of the running deadline: the socket's, or the RDAP client's.
    UINT DeadlinePeriod() const
    {
        // A period of 0 means that no such timer runs, so the RDAP client is asked only when the
        // socket has none, and the result is 0 when neither has one.
        const UINT socket = netseams::TimerPeriod(m_test.m_dlg.m_socket.m_nTimerID);
        return socket != 0 ? socket : netseams::TimerPeriod(m_test.m_dlg.m_rdapClient.m_nTimerID);
    }

    QuerySessionTest& m_test;
};

QuerySessionTest::QuerySessionTest() { netseams::SetTimerClockScale(20); }

// Defined here because destroying the unique_ptr needs the complete CaptionWatcher.
QuerySessionTest::~QuerySessionTest() = default;

void QuerySessionTest::SelectServer(const char* query)
{
    SetText(IDC_QUERY, query);
    QTest::mouseClick(Control(m_dlg, IDC_RAD_ORG), Qt::LeftButton);
    m_dlg.m_lstServers.SetCurSel(0);
    // The entry's text is the host name the session will look up, so it can be read only after the
    // group has filled the list.
    m_dlg.m_lstServers.GetText(0, m_strServer);
    netseams::SetHostEntry(m_strServer.GetString(), "127.0.0.1");
}

void QuerySessionTest::PointAt(const testsupport::WhoisServer& server)
{
    netseams::SetServiceEntry("whois", "tcp", server.Port());
}

void QuerySessionTest::DoubleClickServer() { m_dlg.OnCmdMsg(IDC_SERVER_LIST, LBN_DBLCLK); }

void QuerySessionTest::WatchCaptions()
{
    m_watcher = std::make_unique<CaptionWatcher>(*this);
    m_dlg.Widget()->installEventFilter(m_watcher.get());
}

CString QuerySessionTest::ResultText()
{
    CString text;
    m_dlg.m_ctlResult.GetWindowText(text);
    return text;
}

bool QuerySessionTest::ResultEnabled() { return Control(m_dlg, IDC_RESULT)->isEnabled(); }

QStringList QuerySessionTest::RightClickTheResult(const std::function<void(QMenu&)>& choose)
{
    QStringList items;
    // Registered before the click, because the menu runs its own loop inside it. If no menu opens,
    // the returned list stays empty.
    testsupport::WhenNextModalRuns([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (const QAction* action : menu->actions())
            items << action->text();
        choose(*menu);
    });
    auto* view = static_cast<QAbstractScrollArea*>(Control(m_dlg, IDC_RESULT));
    // In a scroll area the viewport receives the mouse events, not the view around it.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    // The chosen command arrives once the menu has closed.
    QCoreApplication::processEvents();
    return items;
}

std::vector<CString> QuerySessionTest::BoxTexts() const
{
    std::vector<CString> texts;
    for (const auto& box : m_boxes.shown)
        texts.push_back(box.text);
    return texts;
}
