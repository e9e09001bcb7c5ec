/*
 * Carries out window calls on the Qt widget that Attach binds, and runs handlers found in static
 * message tables. This code does not own the widget: m_widget turns null when it is destroyed, so
 * the calls that use it check it first. Parent and child links are plain pointers that own
 * nothing; AddChild sets the order that GetDlgItem and GetWindow search. OnCmdMsg, OnNotifyMsg,
 * OnWindowMsg and OnQueryIconMsg look up a row with FindMessageEntry and run its handler inside a
 * HandlerScope, which calls OnOutermostHandlerDone once the outermost handler has returned.
 */
#include "platform/ui/Wnd.h"

#include "platform/ui/DeviceContext.h"
#include "platform/ui/DialogWidget.h"
#include "platform/ui/IconHandle.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/WindowText.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// Shared by all windows, so a Begin on one can be ended on another; just the steps 0 to 1 and 1 to
// 0 touch Qt's override cursor.
int g_waitCursors = 0;

// A control being disabled gives up the focus without handing it on: the
// window waits with no focused control until one is given the focus again,
// rather than the focus passing through every control disabled after it.
void DropFocusWithin(QWidget* control)
{
    QWidget* focus = control->window()->focusWidget();
    if (focus != nullptr && (focus == control || control->isAncestorOf(focus))) {
        focus->clearFocus();
    }
}

// The widget's holder of the window text; null for a widget that holds none (a list box).
WindowTextWidget* TextHolderOf(QWidget* widget) { return dynamic_cast<WindowTextWidget*>(widget); }

}  // namespace

// Counts the handlers running on a window, so that work which must not cut
// into a handler can wait for the outermost one to return.
class CWnd::HandlerScope {
public:
    explicit HandlerScope(CWnd* window) : m_window(window) { ++m_window->m_nHandlerDepth; }
    ~HandlerScope()
    {
        // A handler that triggers another on the same window takes the depth 1, 2, 1, 0; the hook
        // runs at 0 alone.
        if (--m_window->m_nHandlerDepth == 0) {
            m_window->OnOutermostHandlerDone();
        }
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    CWnd* m_window;
};

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

CWnd* CWnd::GetDlgItem(int id) const
{
    const auto found =
        std::find_if(m_children.begin(), m_children.end(), [id](const CWnd* child) { return child->m_nID == id; });
    return found != m_children.end() ? *found : nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_nID; }

CWnd* CWnd::GetWindow(UINT relation) const
{
    if (relation == GW_CHILD) {
        return m_children.empty() ? nullptr : m_children.front();
    }
    if (relation == GW_HWNDNEXT && m_pParent != nullptr) {
        const auto& siblings = m_pParent->m_children;
        // Looked up by address: an object that is not the one in the parent's list has no next
        // sibling, even if it shares the widget.
        const auto self = std::find(siblings.begin(), siblings.end(), this);
        if (self != siblings.end() && self + 1 != siblings.end()) {
            return *(self + 1);
        }
    }
    return nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (m_widget == nullptr) {
        return FALSE;
    }
    const BOOL wasDisabled = !m_widget->isEnabled();
    // Must come before setEnabled, because Qt moves the focus on to the next widget when it
    // disables the focused one.
    if (!enable) {
        DropFocusWithin(m_widget);
    }
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_widget != nullptr && m_widget->isEnabled(); }

BOOL CWnd::IsWindowVisible() const { return m_widget != nullptr && m_widget->isVisible(); }

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    auto* window = focus != nullptr ? dynamic_cast<const DialogWidget*>(focus->window()) : nullptr;
    if (window == nullptr) {
        return nullptr;
    }
    CWnd* dialog = window->Dialog();
    // The focus may sit on a widget inside a control, so the child is found by walking up from it.
    return focus == focus->window() ? dialog : dialog->ChildContaining(focus);
}

void CWnd::SetFocus()
{
    if (m_widget != nullptr) {
        m_widget->setFocus(Qt::OtherFocusReason);
    }
}

void CWnd::SetWindowText(const CString& text)
{
    if (WindowTextWidget* holder = TextHolderOf(m_widget)) {
        holder->SetWindowText(text);
    }
}

void CWnd::GetWindowText(CString& text) const
{
    const WindowTextWidget* holder = TextHolderOf(m_widget);
    text = holder != nullptr ? holder->WindowText() : CString();
}

int CWnd::GetWindowTextLength() const
{
    const WindowTextWidget* holder = TextHolderOf(m_widget);
    return holder != nullptr ? holder->WindowTextLength() : 0;
}

BOOL CWnd::IsIconic() const { return m_widget != nullptr && m_widget->isMinimized(); }

void CWnd::GetClientRect(RECT* rect) const
{
    const QSize size = m_widget != nullptr ? m_widget->size() : QSize();
    *rect = RECT{0, 0, size.width(), size.height()};
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    const char* property = bigIcon ? "vantrel.bigIcon" : "vantrel.smallIcon";
    if (m_widget == nullptr) {
        return nullptr;
    }
    // The handle is kept as a property of the widget, so objects bound to one control share it;
    // before the first call the property is unset and reads as null.
    auto* previous = static_cast<HICON>(m_widget->property(property).value<void*>());
    m_widget->setProperty(property, QVariant::fromValue(static_cast<void*>(icon)));
    // Qt keeps one icon with all its sizes; both calls set the same one.
    m_widget->setWindowIcon(IconOf(icon));
    return previous;
}

CSystemMenu* CWnd::GetSystemMenu(BOOL)
{
    if (m_widget == nullptr) {
        return nullptr;
    }
    // Made on the first request and kept, so the pointer handed out stays valid until Detach or
    // the end of this object.
    if (m_pSystemMenu == nullptr) {
        m_pSystemMenu = std::make_unique<CSystemMenu>(m_widget);
    }
    return m_pSystemMenu.get();
}

void CWnd::BeginWaitCursor()
{
    if (g_waitCursors++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void CWnd::EndWaitCursor()
{
    // An End without a Begin is ignored, so the count does not fall below zero.
    if (g_waitCursors > 0 && --g_waitCursors == 0) {
        QApplication::restoreOverrideCursor();
    }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_ICONERASEBKGND || m_widget == nullptr) {
        return 0;
    }
    auto* dc = reinterpret_cast<HDC>(wParam);
    dc->painter->fillRect(m_widget->rect(), m_widget->palette().window());
    return 1;
}

BOOL CWnd::PreTranslateMessage(UIMSG*) { return FALSE; }

QWidget* CWnd::Widget() const { return m_widget; }

void CWnd::Attach(QWidget* widget, int id, CWnd* parent)
{
    // Records the links on this side alone; the parent lists the child only through AddChild or
    // ReplaceChild.
    m_widget = widget;
    m_nID = id;
    m_pParent = parent;
}

void CWnd::AddChild(CWnd* child) { m_children.push_back(child); }

void CWnd::ReplaceChild(CWnd* old, CWnd* replacement)
{
    // Swapped in place, so the order that GetWindow walks stays as it was.
    std::replace(m_children.begin(), m_children.end(), old, replacement);
}

void CWnd::Detach()
{
    m_children.clear();
    m_pSystemMenu.reset();
    m_widget = nullptr;
}

CWnd* CWnd::ChildContaining(const QWidget* widget) const
{
    // Climbs from widget towards this window and stops there: for a viewport inside a field, the
    // viewport matches no child, but its parent does.
    for (const QWidget* w = widget; w != nullptr && w != m_widget; w = w->parentWidget()) {
        const auto found =
            std::find_if(m_children.begin(), m_children.end(), [w](const CWnd* child) { return child->m_widget == w; });
        if (found != m_children.end()) {
            return *found;
        }
    }
    return nullptr;
}

void CWnd::OnPaint() {}

BOOL CWnd::IsInHandler() const { return m_nHandlerDepth > 0; }

void CWnd::OnOutermostHandlerDone() {}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The row with nMessage 0 ends the entries, and the null base map ends the chain of tables.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CWnd::FindMessageEntry(UINT message, UINT code, int id) const
{
    // The most derived table comes first, so its row hides a base row with the same message, code
    // and ID.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage != 0; ++entry) {
            if (entry->nMessage == message && entry->nCode == code && entry->nID == id) {
                return entry;
            }
        }
    }
    return nullptr;
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, static_cast<int>(id));
    if (entry == nullptr) {
        return FALSE;
    }
    // Lives until the function returns, so the depth also drops if the handler throws.
    HandlerScope scope(this);
    (this->*entry->pfnCommand)();
    return TRUE;
}

BOOL CWnd::OnNotifyMsg(UINT id, NMHDR* notification, LRESULT* result)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, notification->code, static_cast<int>(id));
    if (entry == nullptr) {
        return FALSE;
    }
    HandlerScope scope(this);
    (this->*entry->pfnNotify)(notification, result);
    return TRUE;
}

BOOL CWnd::OnWindowMsg(UINT message)
{
    // Rows for window messages carry code 0 and ID 0.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr) {
        return FALSE;
    }
    HandlerScope scope(this);
    (this->*entry->pfnCommand)();
    return TRUE;
}

HICON CWnd::OnQueryIconMsg()
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_QUERYDRAGICON, 0, 0);
    if (entry == nullptr) {
        return nullptr;
    }
    HandlerScope scope(this);
    return (this->*entry->pfnIcon)();
}
