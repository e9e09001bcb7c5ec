/*
 * Fills the About box's account field from a build-time constant as it opens, and closes the box
 * with result 0 from its button.
 */
#include "app/AboutDlg.h"

#include "platform/ui/DataExchange.h"
#include "resources/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABOUT_OK, m_btnOk);
    DDX_Control(dx, IDC_ACCOUNT, m_edtAccount);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_BN_CLICKED(IDC_ABOUT_OK, OnOkButton)
END_MESSAGE_MAP()

BOOL CAboutDlg::OnInitDialog()
{
    // The base call runs the data exchange that binds m_edtAccount, so it must precede
    // SetWindowText.
    CDialog::OnInitDialog();
    m_edtAccount.SetWindowText(VANTREL_DONATION_ACCOUNT);
    return TRUE;
}

void CAboutDlg::OnOkButton() { EndDialog(0); }
