#pragma once

#include "platform/ui/InputPropagation.h"
#include "platform/ui/WinTypes.h"

#include <QObject>

class CWnd;
class QWidget;

// Offers the input of a running dialog's window to the dialog's
// PreTranslateMessage as window messages, before Qt handles it: key presses,
// mouse messages, the pointer's rest (WM_MOUSEHOVER) and leave. Qt's own tips
// never show; the dialog's tooltip control shows them.
class MessageTranslator : public QObject {
public:
    MessageTranslator(CWnd* dialog, QWidget* window);
    ~MessageTranslator() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd* m_dialog;
    QWidget* m_window;
    // The same input on its way up to a parent widget is offered once only.
    InputPropagation m_propagation;
};
