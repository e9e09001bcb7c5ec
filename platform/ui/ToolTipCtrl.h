#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <QPointer>

#include <vector>

class QObject;
class QWidget;

// The tooltip control of a dialog. A tool is a control's window with a string
// resource as its text; the control sees only what the dialog relays to it.
// A tip shows when the pointer rests over an enabled tool while the control is
// active and its dialog is the active window. Tips use Qt's tip window and
// delays.
class PLATFORM_UI_API CToolTipCtrl {
public:
    CToolTipCtrl();
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    // Creates the control's window, a child of parent named "tooltip control".
    // FALSE if it exists already.
    BOOL Create(CWnd* parent, DWORD style = 0);
    void Activate(BOOL activate);
    // A tool for the whole of window (rect and toolId are accepted for the
    // caller's sake); its text is string resource textId, also set as the
    // control's accessible description. FALSE for a window that is a tool already.
    BOOL AddTool(CWnd* window, UINT textId, const RECT* rect = nullptr, UINT toolId = 0);
    void DelTool(CWnd* window, UINT toolId = 0);
    // Looks at pointer messages over a tool's window: a rest shows its tip,
    // a button press, release or leave hides it.
    void RelayEvent(UIMSG* message);

    int GetToolCount() const;

private:
    struct Tool {
        QPointer<QWidget> window;
        UINT textId;
    };
    const Tool* FindTool(const QWidget* window) const;
    void ShowTip(const Tool& tool, const UIMSG& message) const;

    QPointer<QObject> m_window;
    BOOL m_bActive = FALSE;
    std::vector<Tool> m_tools;
};
