#pragma once

#include "platform/core/CString.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <QPointer>

#include <memory>
#include <vector>

class CSystemMenu;
class QWidget;

// A window: a dialog or one of its controls. The object refers to a Qt widget
// that the dialog creates and destroys; several objects may refer to the same
// control (the dialog's own and a member bound by DDX_Control), and every
// operation acts on the control itself, so all of them see one state.
class PLATFORM_UI_API CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The child control with that ID (the first one for -1); null if none.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    // GW_CHILD: the first child in template order; GW_HWNDNEXT: the next sibling.
    CWnd* GetWindow(UINT relation) const;

    // Returns nonzero if the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // Nonzero when the window and every window around it are shown.
    BOOL IsWindowVisible() const;

    // The dialog or control with the keyboard focus; null when the focus is
    // in no dialog of this program.
    static CWnd* GetFocus();
    void SetFocus();

    // A dialog's caption (redrawn at once) or a control's text. Field texts
    // travel as UTF-8; the result view keeps the encoding of what it shows.
    void SetWindowText(const CString& text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // Nonzero when the window is minimised.
    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;
    // Sets the big (ICON_BIG) or small (ICON_SMALL) icon; returns the previous one.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // The window's system menu; bRevert is accepted for the caller's sake only.
    CSystemMenu* GetSystemMenu(BOOL bRevert);

    // The wait cursor, counted: it shows until every Begin has its End.
    void BeginWaitCursor();
    void EndWaitCursor();

    // Only WM_ICONERASEBKGND: fills the client area with the window's background.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Called for every message the modal run takes for this window or one of its
    // controls, before it is handled; TRUE: handled, not to be dispatched.
    virtual BOOL PreTranslateMessage(UIMSG* message);

    // Platform plumbing: the widget behind the window, and binding to it.
    QWidget* Widget() const;
    void Attach(QWidget* widget, int id, CWnd* parent);
    void AddChild(CWnd* child);
    void ReplaceChild(CWnd* old, CWnd* replacement);
    // Lets go of the widget, the children and the system menu as the window goes.
    void Detach();
    // The child whose widget is or contains widget; null if none.
    CWnd* ChildContaining(const QWidget* widget) const;

    // Runs the message table's row for a command, notification or window
    // message; FALSE when the table has no row for it.
    BOOL OnCmdMsg(UINT id, UINT code);
    BOOL OnNotifyMsg(UINT id, NMHDR* notification, LRESULT* result);
    BOOL OnWindowMsg(UINT message);
    HICON OnQueryIconMsg();

protected:
    // Painting left to the platform: Qt paints the window itself.
    void OnPaint();

    // A handler that runs now; deferred work waits until the outermost returns.
    BOOL IsInHandler() const;
    virtual void OnOutermostHandlerDone();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, int id) const;
    class HandlerScope;

    QPointer<QWidget> m_widget;
    int m_nID = 0;
    CWnd* m_pParent = nullptr;
    std::vector<CWnd*> m_children;
    std::unique_ptr<CSystemMenu> m_pSystemMenu;
    int m_nHandlerDepth = 0;
};
