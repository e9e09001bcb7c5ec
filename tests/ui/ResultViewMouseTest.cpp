/*
 * Tests which right-button messages a read-only rich edit view reports to its dialog, and that no
 * part of the view opens a context menu. Each test goes through Run, which opens the dialog,
 * attaches m_view to its control, fills it with text and then performs the given steps while the
 * dialog is modal. Mouse messages come back as EN_MSGFILTER notifications, which the dialog's
 * message map collects for comparison. One group sends events straight to the text area, another
 * through the window, so that Qt chooses the receiving widget.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Resources.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "tests/support/DialogRun.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kViewId = 20;
constexpr int kCheckId = 30;
constexpr UINT kTemplateId = 1;

// The check box starts at y 70, below the view, which ends at 4 + 60 = 64. It serves as another
// control to press or release on, with bare background to its right.
constexpr DialogItemTemplate kItems[] = {
    {kViewId, "RICHEDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY,
     4, 4, 120, 60},
    {kCheckId, "BUTTON", "&Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 4, 70, 50, 10},
};
constexpr DialogTemplate kTemplates[] = {
    {kTemplateId, "Mouse", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 130, 84, "MS Sans Serif", 8, kItems},
};
constexpr ResourceModule kModule{kTemplates, {}, {}, {}};

// Long and wide enough for both scroll bars.
const std::string kLongReply = [] {
    // Forty lines of 200 characters, far more than a view of 120 by 60 dialog units can show
    // either way.
    std::string reply;
    for (int line = 0; line < 40; ++line) {
        reply += std::string(200, 'x') + "\r\n";
    }
    return reply;
}();

// A dialog whose message table records the mouse messages the view reports.
class MouseDlg : public CDialog {
public:
    MouseDlg() : CDialog(kTemplateId) {}

    void OnViewMouse(NMHDR* notification, LRESULT* result)
    {
        // EN_MSGFILTER passes a MSGFILTER whose first member is the NMHDR, which is what makes
        // this cast valid. It holds for this notification code only.
        m_messages.push_back(reinterpret_cast<const MSGFILTER*>(notification)->msg);
        *result = 0;
    }

    std::vector<UINT> m_messages;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MouseDlg, CDialog)
    ON_NOTIFY(EN_MSGFILTER, kViewId, OnViewMouse)
END_MESSAGE_MAP()

class ResultViewMouseTest : public testing::Test {
protected:
    ResultViewMouseTest() { AfxSetResourceModule(&kModule); }
    ~ResultViewMouseTest() override { AfxSetResourceModule(nullptr); }

    void Run(const std::function<void()>& steps)
    {
        // The controls exist only while the dialog is open, so attaching and `steps` both happen
        // inside the modal run.
        testsupport::RunModal(m_dialog, [&] {
            m_view.Attach(m_dialog.GetDlgItem(kViewId)->Widget(), kViewId, &m_dialog);
            // A rich edit control sends no mouse notifications until its event mask asks for them.
            m_view.SetEventMask(ENM_MOUSEEVENTS);
            m_view.SetWindowText(CString(kLongReply));
            // Lets the layout and scroll bars settle before the steps compute positions from them.
            QCoreApplication::processEvents();
            steps();
        });
    }
    QAbstractScrollArea& View() const { return *static_cast<QAbstractScrollArea*>(m_view.Widget()); }
    // Mouse events of a scroll area arrive at its viewport and not at the view itself.
    QWidget& TextArea() const { return *View().viewport(); }
    QWidget& CheckBox() const { return *m_dialog.GetDlgItem(kCheckId)->Widget(); }

    MouseDlg m_dialog;
    CRichEditCtrl m_view;
};

struct Release {
    const char* name;
    // Where the button comes up, in the text area's coordinates.
    std::function<QPoint(QWidget& textArea, QWidget& checkBox)> at;
    // The exact messages in order, so an extra one fails the test as well as a missing one.
    std::vector<UINT> reported;
};

void PrintTo(const Release& c, std::ostream* out) { *out << c.name; }

class RightReleaseTest : public ResultViewMouseTest, public testing::WithParamInterface<Release> {};

TEST_P(RightReleaseTest, OnlyAReleaseOverTheTextAreaIsReported)
{
    Run([&] {
        QTest::mousePress(&TextArea(), Qt::RightButton, {}, QPoint(10, 10));
        // The event goes to the text area wherever the point lies, as it does when a widget holds
        // the mouse after a press. The view must therefore compare the position itself.
        QTest::mouseRelease(&TextArea(), Qt::RightButton, {}, GetParam().at(TextArea(), CheckBox()));
    });
    EXPECT_EQ(m_dialog.m_messages, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RightReleaseTest,
    testing::Values(
        Release{"OverTheTextArea", [](QWidget&, QWidget&) { return QPoint(30, 20); }, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
        Release{
            "OverAnotherControl",
            [](QWidget& area, QWidget& check) { return area.mapFromGlobal(check.mapToGlobal(check.rect().center())); },
            {WM_RBUTTONDOWN}},
        Release{"OverTheViewsScrollBar",
                [](QWidget& area, QWidget&) {
                    // The text area is the view's viewport, so its parent is the view. The result
                    // lies outside the text area's own rectangle, which is the point of the case.
                    const QWidget& bar = *static_cast<QAbstractScrollArea*>(area.parentWidget())->verticalScrollBar();
                    return area.mapFromGlobal(bar.mapToGlobal(bar.rect().center()));
                },
                {WM_RBUTTONDOWN}},
        Release{"OutsideTheWindow",
                [](QWidget& area, QWidget&) {
                    // Forty pixels beyond the frame's bottom right corner, so the point is clear
                    // of the window's border too.
                    return area.mapFromGlobal(area.window()->frameGeometry().bottomRight() + QPoint(40, 40));
                },
                {WM_RBUTTONDOWN}}),
    [](const testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

// A right click through the window, as the window system delivers it: Qt
// hands the release to the widget that had the press.
struct Click {
    const char* name;
    // Where the button goes down and where it comes up, in the window's coordinates.
    std::function<QPoint(QWidget& textArea, QWidget& checkBox)> press;
    // May name a different widget than `press`; Qt still delivers the release to the widget that
    // was pressed.
    std::function<QPoint(QWidget& textArea, QWidget& checkBox)> release;
    std::vector<UINT> reported;
};

void PrintTo(const Click& c, std::ostream* out) { *out << c.name; }

// Events sent to a QWindow carry window coordinates, so a widget's own point has to be mapped
// first.
QPoint InWindow(const QWidget& widget, QPoint at) { return widget.mapTo(widget.window(), at); }
QPoint CentreInWindow(const QWidget& widget) { return InWindow(widget, widget.rect().center()); }
QPoint OnTheText(QWidget& area, QWidget&) { return InWindow(area, QPoint(30, 20)); }
QPoint OnTheCheckBox(QWidget&, QWidget& check) { return CentreInWindow(check); }

class RightClickTest : public ResultViewMouseTest, public testing::WithParamInterface<Click> {};

TEST_P(RightClickTest, TheReleaseAloneDecides)
{
    Run([&] {
        // The native window handle is there because the dialog is already on screen when the steps
        // run.
        QWindow* window = TextArea().window()->windowHandle();
        QTest::mousePress(window, Qt::RightButton, {}, GetParam().press(TextArea(), CheckBox()));
        QTest::mouseRelease(window, Qt::RightButton, {}, GetParam().release(TextArea(), CheckBox()));
    });
    EXPECT_EQ(m_dialog.m_messages, GetParam().reported);
}

// A press elsewhere followed by a release on the text reports WM_RBUTTONUP alone, although the
// view never had the press. In the opposite direction the view holds the mouse, so it reports the
// press and the move to the new point, but not the release outside its text. The background point
// is the check box's centre plus its whole width: 29 + 50 = 79 dialog units across, still inside
// the dialog's 130.
INSTANTIATE_TEST_SUITE_P(
    Places, RightClickTest,
    testing::Values(Click{"OnTheText", OnTheText, OnTheText, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
                    Click{"FromAnotherControlOntoTheText", OnTheCheckBox, OnTheText, {WM_RBUTTONUP}},
                    Click{"FromTheViewsScrollBarOntoTheText",
                          [](QWidget& area, QWidget&) {
                              return CentreInWindow(
                                  *static_cast<QAbstractScrollArea*>(area.parentWidget())->verticalScrollBar());
                          },
                          OnTheText,
                          {WM_RBUTTONUP}},
                    Click{"FromTheWindowsBackgroundOntoTheText",
                          [](QWidget&, QWidget& check) { return CentreInWindow(check) + QPoint(check.width(), 0); },
                          OnTheText,
                          {WM_RBUTTONUP}},
                    Click{"FromTheTextOntoAnotherControl", OnTheText, OnTheCheckBox, {WM_RBUTTONDOWN, WM_MOUSEMOVE}},
                    Click{"OnAnotherControl", OnTheCheckBox, OnTheCheckBox, {}}),
    [](const testing::TestParamInfo<Click>& info) { return std::string(info.param.name); });

struct MenuPlace {
    const char* name;
    // Returns the widget that gets the request, since scroll bars and viewport handle context menu
    // events separately from the view.
    std::function<QWidget&(QAbstractScrollArea& view)> part;
    QContextMenuEvent::Reason reason;
};

void PrintTo(const MenuPlace& c, std::ostream* out) { *out << c.name; }

class ContextMenuTest : public ResultViewMouseTest, public testing::WithParamInterface<MenuPlace> {};

TEST_P(ContextMenuTest, NoPartOfTheViewOffersAMenuOfItsOwn)
{
    bool menuShown = false;
    Run([&] {
        // Registered before the request is sent, because a menu opened with exec would block
        // inside sendEvent. Closing it here lets the test fail and not hang.
        testsupport::WhenNextModalRuns([&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        QWidget& part = GetParam().part(View());
        QContextMenuEvent request(GetParam().reason, part.rect().center(), part.mapToGlobal(part.rect().center()));
        QCoreApplication::sendEvent(&part, &request);
        // Gives a menu that was opened by a queued event the chance to appear before the check.
        QCoreApplication::processEvents();
    });
    EXPECT_FALSE(menuShown);
}

// The scroll bars are listed because a QScrollBar has a standard context menu of its own. The
// keyboard case addresses the view itself, where the others address one of its parts.
INSTANTIATE_TEST_SUITE_P(
    Parts, ContextMenuTest,
    testing::Values(
        MenuPlace{"VerticalScrollBar", [](QAbstractScrollArea& v) -> QWidget& { return *v.verticalScrollBar(); },
                  QContextMenuEvent::Mouse},
        MenuPlace{"HorizontalScrollBar", [](QAbstractScrollArea& v) -> QWidget& { return *v.horizontalScrollBar(); },
                  QContextMenuEvent::Mouse},
        MenuPlace{"TextArea", [](QAbstractScrollArea& v) -> QWidget& { return *v.viewport(); },
                  QContextMenuEvent::Mouse},
        MenuPlace{"MenuKey", [](QAbstractScrollArea& v) -> QWidget& { return v; }, QContextMenuEvent::Keyboard}),
    [](const testing::TestParamInfo<MenuPlace>& info) { return std::string(info.param.name); });

}  // namespace
