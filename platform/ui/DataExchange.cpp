/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives. The DDX entries stop if the exchange has failed, then have PrepareCtrl look the control
 * up by ID, which also makes it the target of a later Fail. DDV_MaxChars prepares nothing itself,
 * so it has to follow the DDX entry of the field it checks.
 */
#include "platform/ui/DataExchange.h"

#include "platform/text/TextCodec.h"
#include "platform/ui/ControlFocus.h"
#include "platform/ui/FieldEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UnsignedText.h"
#include "platform/ui/Wnd.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    // An unknown ID clears the remembered control too, so a later failure cannot put the focus
    // into the field of an earlier entry.
    m_pLastControl = control != nullptr ? control->Widget() : nullptr;
    return m_pLastControl;
}

void CDataExchange::Fail(const CString& message)
{
    m_bFailed = TRUE;
    AfxMessageBox(message, MB_OK);
    if (m_pLastControl == nullptr) {
        return;
    }
    FocusControl(m_pLastControl);
}

QWidget* CDataExchange::LastControl() const { return m_pLastControl; }

BOOL CDataExchange::Failed() const { return m_bFailed; }

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (dx->Failed()) {
        return;
    }
    QWidget* widget = dx->PrepareCtrl(id);
    // From the second exchange on, the member already holds the widget the ID leads to, and this
    // comparison ends the entry.
    if (widget == nullptr || control.Widget() == widget) {
        return;
    }
    // The dialog's present child for the ID is looked up and replaced before the member is
    // attached under that same ID.
    dx->m_pDlgWnd->ReplaceChild(dx->m_pDlgWnd->GetDlgItem(id), &control);
    control.Attach(widget, id, dx->m_pDlgWnd);
}

namespace {

// Writes the text unless the control holds it already, so that loading an
// unchanged field reports no change.
void LoadText(CWnd* control, const CString& text)
{
    CString current;
    control->GetWindowText(current);
    if (!(current == text)) {
        control->SetWindowText(text);
    }
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->Failed() || dx->PrepareCtrl(id) == nullptr) {
        return;
    }
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        LoadText(control, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    if (dx->Failed() || dx->PrepareCtrl(id) == nullptr) {
        return;
    }
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!dx->m_bSaveAndValidate) {
        LoadText(control, CString(std::to_string(value)));
        return;
    }
    CString text;
    control->GetWindowText(text);
    if (!ParseUnsignedText(TextFromBytes(text), value)) {
        dx->Fail("Please enter a positive integer.");
    }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->Failed()) {
        return;
    }
    if (!dx->m_bSaveAndValidate) {
        // The limit goes to the control the entry before prepared. If that was not found or is not
        // a FieldEdit, the cast gives null and no limit is set.
        if (auto* field = dynamic_cast<FieldEdit*>(dx->LastControl())) {
            field->SetCharacterLimit(maxChars);
        }
        return;
    }
    // Counted in the characters the field counts when it limits its text.
    if (CharacterCount(TextFromBytes(value)) > maxChars) {
        const QString message = QStringLiteral("Please enter no more than %1 characters.").arg(maxChars);
        dx->Fail(EncodeUtf8(message));
    }
}
