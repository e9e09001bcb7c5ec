#pragma once

#include "platform/ui/WinTypes.h"

#include <QWidget>

class CDialog;
class CWnd;

// The top-level widget of a dialog: hands painting to the dialog's WM_PAINT
// row, turns a close request into the dialog's Close command, and draws the
// modal frame of a dialog that has no caption bar.
class DialogWindow : public QWidget {
public:
    DialogWindow(CDialog* dialog, DWORD style, QWidget* owner);

    CWnd* Dialog() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CDialog* m_dialog;
    bool m_drawsFrame;
};
