/*
 * Keeps a list of windows with string resource ids and shows their text through QToolTip when a
 * relayed message reports a hover. Create must come first: until then AddTool fails and RelayEvent
 * does nothing. Activate gates only the showing, so tools can be added while the control is
 * inactive. The list holds guarded pointers, so a window destroyed before its tool is removed
 * reads as null instead of dangling.
 */
#include "platform/ui/ToolTipCtrl.h"

#include "platform/text/TextCodec.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

#include <QToolTip>
#include <QWidget>

#include <algorithm>

CToolTipCtrl::CToolTipCtrl() = default;

// The guarded pointer is already null if the parent deleted the object first, and deleting null
// does nothing.
CToolTipCtrl::~CToolTipCtrl() { delete m_window.data(); }

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD)
{
    if (m_window != nullptr || parent == nullptr || parent->Widget() == nullptr) {
        return FALSE;
    }
    // The control's window lives and dies with its parent's.
    m_window = new QObject(parent->Widget());
    m_window->setObjectName(QStringLiteral("tooltip control"));
    return TRUE;
}

void CToolTipCtrl::Activate(BOOL activate)
{
    m_bActive = activate;
    if (!activate) {
        QToolTip::hideText();
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, const RECT*, UINT)
{
    if (m_window == nullptr || window == nullptr || window->Widget() == nullptr ||
        FindTool(window->Widget()) != nullptr) {
        return FALSE;
    }
    m_tools.push_back(Tool{window->Widget(), textId});
    CString text;
    // A string that fails to load still leaves the tool registered; ShowTip loads the text afresh
    // for each tip.
    if (AfxLoadString(textId, text)) {
        window->Widget()->setAccessibleDescription(TextFromBytes(text));
    }
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT)
{
    if (window == nullptr) {
        return;
    }
    const QWidget* widget = window->Widget();
    // Entries whose window has been destroyed go out along with the requested one.
    std::erase_if(m_tools, [widget](const Tool& tool) { return tool.window == widget || tool.window == nullptr; });
}

void CToolTipCtrl::RelayEvent(UIMSG* message)
{
    if (m_window == nullptr || message->hwnd == nullptr) {
        return;
    }
    switch (message->message) {
    case WM_MOUSEHOVER:
        if (const Tool* tool = FindTool(message->hwnd->Widget())) {
            ShowTip(*tool, *message);
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE: QToolTip::hideText(); break;
    default: break;
    }
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_tools.size()); }

// The result points into m_tools, so it holds only until the list changes.
const CToolTipCtrl::Tool* CToolTipCtrl::FindTool(const QWidget* window) const
{
    // Without the null test, a null argument would match an entry whose window is gone.
    const auto found = std::find_if(m_tools.begin(), m_tools.end(),
                                    [window](const Tool& tool) { return window != nullptr && tool.window == window; });
    return found != m_tools.end() ? &*found : nullptr;
}

void CToolTipCtrl::ShowTip(const Tool& tool, const UIMSG& message) const
{
    QWidget* widget = tool.window;
    // Without the always-tip style a tip shows only in the active window; a
    // disabled control, a static text or a frame takes no pointer input, so
    // it has no tip either.
    if (!m_bActive || widget == nullptr || !widget->isEnabled() ||
        widget->testAttribute(Qt::WA_TransparentForMouseEvents) || !widget->window()->isActiveWindow()) {
        return;
    }
    CString text;
    if (!AfxLoadString(tool.textId, text) || text.IsEmpty()) {
        return;
    }
    // The rectangle is in the widget's own coordinates; Qt hides the tip once the pointer leaves
    // it.
    QToolTip::showText(QPoint(message.pt.x, message.pt.y), TextFromBytes(text), widget, widget->rect());
}
