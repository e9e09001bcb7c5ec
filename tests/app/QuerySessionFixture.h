#pragma once

#include "tests/app/AppFixture.h"
#include "tests/support/WhoisServer.h"

#include "resources/ResourceIds.h"

#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The controls a session disables while it runs, in their order.
inline constexpr int kSessionControls[] = {
    IDC_RAD_AZ,   IDC_RAD_COM,     IDC_RAD_EDU, IDC_RAD_GOV, IDC_RAD_NET, IDC_RAD_ORG, IDC_RAD_MIL,
    IDC_RAD_RDAP, IDC_SERVER_LIST, IDC_ABOUT,   IDC_EXIT,    IDC_QUERY,   IDC_TIMEOUT,
};

// What the main window showed each time its caption changed during a session.
struct CaptionStep {
    QString caption;
    bool bWaitCursor;
    std::vector<bool> enabled;  // the session controls, in kSessionControls order
    UINT nDeadlinePeriod;       // the period of the session's deadline timer then (0: none)
};

// A main dialog whose selected server is a local WHOIS server: the resolver
// points the server's name at 127.0.0.1 and the services database points
// "whois"/"tcp" at the server's port. Deadlines pass twenty times faster (the
// default 20 s in 1 s), ample on a loaded machine for servers that answer in pieces.
class QuerySessionTest : public MainDialogTest {
protected:
    QuerySessionTest();
    ~QuerySessionTest() override;

    // Types the query, shows the .org group and selects its one server.
    void SelectServer(const char* query = "example.org");
    void PointAt(const testsupport::WhoisServer& server);
    void DoubleClickServer();
    // Records the caption steps of the next sessions.
    void WatchCaptions();

    CString ResultText();
    bool ResultEnabled();
    // Right-clicks the result view and reads the menu's items; `choose` acts
    // on the open menu (by default it closes it).
    QStringList RightClickTheResult(const std::function<void(QMenu&)>& choose = [](QMenu& menu) { menu.close(); });
    std::vector<CString> BoxTexts() const;

    CString m_strServer;
    std::vector<CaptionStep> m_captions;

private:
    class CaptionWatcher;
    std::unique_ptr<CaptionWatcher> m_watcher;
};
