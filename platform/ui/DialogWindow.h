#pragma once

#include "platform/ui/DialogWidget.h"
#include "platform/ui/WinTypes.h"
#include "platform/ui/WindowText.h"

#include <QWidget>

#include <functional>

class CWnd;

// The top-level widget of a dialog: hands painting to the dialog's WM_PAINT
// row, hands a close request to the dialog as its Close command, and draws the
// modal frame of a dialog that has no caption bar. Its window text is the caption.
class DialogWindow : public QWidget, public DialogWidget, public WindowTextWidget {
public:
    DialogWindow(CWnd* dialog, std::function<void()> requestClose, DWORD style, QWidget* owner);

    CWnd* Dialog() const override;
    CString WindowText() const override;
    void SetWindowText(const CString& text) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CWnd* m_dialog;
    std::function<void()> m_requestClose;
    bool m_drawsFrame;
};
