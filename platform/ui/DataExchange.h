#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

class CWnd;
class QWidget;

// One data exchange between a dialog's controls and its members. The first
// failing entry of a saving exchange shows its message, puts the focus into its
// field with the whole text selected and marks the exchange failed; every later
// entry then does nothing, so the members before the failing entry keep what
// was just read and the failing member keeps its value.
class PLATFORM_UI_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // The control with that ID, remembered as the field a failure points at.
    QWidget* PrepareCtrl(int id);
    QWidget* LastControl() const;
    // Shows the message, then focuses and selects the remembered field.
    void Fail(const CString& message);
    BOOL Failed() const;

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    QWidget* m_pLastControl = nullptr;
    BOOL m_bFailed = FALSE;
};

// The member takes over the control on the first exchange; later ones do nothing.
PLATFORM_UI_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Loading writes the text (a field that already holds it is left alone and
// reports no change); saving reads it.
PLATFORM_UI_API void DDX_Text(CDataExchange* dx, int id, CString& value);

// Loading writes the value in decimal. Saving reads at most the first 31
// characters: blanks and tabs skipped, a leading "-" fails, "+" allowed,
// decimal digits with values past 4294967295 taken as 4294967295, a value of 0
// fails unless the first character after the blanks is "0", and only blanks
// and tabs may follow the digits. Fails with "Please enter a positive integer."
PLATFORM_UI_API void DDX_Text(CDataExchange* dx, int id, UINT& value);

// Loading limits the field of the entry before to maxChars characters (code
// points); saving fails with "Please enter no more than %1 characters."
// (%1 = maxChars) when the value has more.
PLATFORM_UI_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
