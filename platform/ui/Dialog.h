#pragma once

#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

#include <memory>

class CDataExchange;

// A dialog built from a dialog template (Resources.h) and run modally.
// DoModal creates the window and its controls in template order (which is also
// the tab order), runs OnInitDialog, shows the window and runs a local event
// loop until EndDialog. Keys and window events map onto the dialog commands:
// Enter presses a focused push button, otherwise it is IDOK; Escape, the close
// box and the window's Close command are IDCANCEL. A close request that arrives
// while a message-table handler runs waits until the outermost handler returns.
class PLATFORM_UI_API CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // The value given to EndDialog; -1 when the window could not be created.
    virtual int DoModal();
    void EndDialog(int result);

    // The platform's opening: a loading exchange. Returning TRUE puts the focus
    // on the first control with a tab stop.
    virtual BOOL OnInitDialog();

    // Moves the focus to the control; an edit field's whole text is selected.
    void GotoDlgCtrl(CWnd* control);
    // The control that has the focus whenever the dialog is active, also while
    // a box stands in front of it; null when none has.
    CWnd* GetFocusControl() const;

    // Platform plumbing: a Close request for the window.
    void RequestClose();

    BOOL PreTranslateMessage(UIMSG* message) override;

    // Data exchange between the controls and the members (DoDataExchange):
    // TRUE reads the controls (may fail with a message), FALSE writes them.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* dx);

    // IDOK: a saving exchange, then the end of the run if it succeeded.
    virtual void OnOK();
    // IDCANCEL: the end of the run, without an exchange.
    virtual void OnCancel();

    void OnOutermostHandlerDone() override;

    DECLARE_MESSAGE_MAP()

private:
    struct ModalState;
    BOOL CreateDialogWindow();
    void DestroyDialogWindow();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    std::unique_ptr<ModalState> m_modal;
};
