#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

// The About box on template 133: the freeware notice and the donation account.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CButton m_btnOk;
    CEdit m_edtAccount;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOkButton();

    DECLARE_MESSAGE_MAP()
};
