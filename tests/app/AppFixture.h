/*
 * Sets up and takes down the process-wide state the dialog tests run on: the resource module, the
 * message box script and the network seams. MainDialogTest adds a dialog registered as the
 * application's main window, which tests drive by passing steps to Run and reach by control id.
 */
#pragma once

#include "app/QueryApp.h"
#include "app/QueryDlg.h"
#include "platform/net/NetSeams.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiSeams.h"
#include "resources/VantrelResources.h"
#include "tests/support/DialogRun.h"

#include <QWidget>

#include <gtest/gtest.h>

// The application object, Vantrel's resources and recorded message boxes.
class AppFixture {
protected:
    AppFixture()
    {
        AfxSetResourceModule(VantrelResources());
        uiseams::SetMessageBoxScript(&m_boxes);
    }
    ~AppFixture()
    {
        // The script is a member of this fixture, so the global pointer to it must go before the
        // member is destroyed.
        uiseams::SetMessageBoxScript(nullptr);
        netseams::ResetNetSeams();
    }

    QWidget* Control(CWnd& dialog, int id) const { return dialog.GetDlgItem(id)->Widget(); }

    CQueryApp m_app;
    uiseams::MessageBoxScript m_boxes;
};

// A main dialog that is the application's main window, as at start-up.
class MainDialogTest : public AppFixture, public testing::Test {
protected:
    MainDialogTest() { m_app.m_pMainWnd = &m_dlg; }
    // The dialog dies before the application object in the base class, which must not keep a
    // pointer to it.
    ~MainDialogTest() override { m_app.m_pMainWnd = nullptr; }

    int Run(const std::function<void()>& steps) { return testsupport::RunModal(m_dlg, steps); }
    void SetText(int id, const char* text) { m_dlg.GetDlgItem(id)->SetWindowText(text); }
    CString Text(int id)
    {
        CString text;
        m_dlg.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    CQueryDlg m_dlg;
};
