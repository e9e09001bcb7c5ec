/*
 * Gives the dialog's child controls their tooltips: the check box handler adds or removes them
 * all, and message translation feeds the tooltip control.
 */
#include "app/QueryDlg.h"

void CQueryDlg::AddTools()
{
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const int id = child->GetDlgCtrlID();
        if (id != -1) {
            // The tip text is the string whose ID is the control's.
            m_ToolTip.AddTool(child, static_cast<UINT>(id), nullptr, 0);
        }
    }
}

void CQueryDlg::RemoveTools()
{
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // The same test as in AddTools, so a control skipped there is skipped here.
        if (child->GetDlgCtrlID() != -1) {
            m_ToolTip.DelTool(child, 0);
        }
    }
}

BOOL CQueryDlg::PreTranslateMessage(UIMSG* message)
{
    if (Widget() == nullptr) {
        return FALSE;
    }
    // Relayed before the key commands, since a handled key returns at once and the tooltip would
    // miss that message.
    m_ToolTip.RelayEvent(message);
    if (TranslateKeyCommand(*message)) {
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

void CQueryDlg::OnTooltips()
{
    if (m_chkTooltips.GetCheck() == BST_CHECKED) {
        m_ToolTip.Activate(TRUE);
        AddTools();
    }
    if (m_chkTooltips.GetCheck() == BST_UNCHECKED) {
        m_ToolTip.Activate(FALSE);
        RemoveTools();
    }
}
