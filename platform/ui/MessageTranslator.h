#pragma once

#include "platform/ui/WinTypes.h"

#include <QObject>
#include <QPointer>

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
    // The same input on its way up to a parent widget: offered once only.
    bool IsPropagation(const QObject* receiver, const QEvent* event) const;
    void Remember(QObject* receiver, const QEvent* event);

    CWnd* m_dialog;
    QWidget* m_window;
    QPointer<QObject> m_lastReceiver;
    const QEvent* m_lastEvent = nullptr;
    int m_lastType = 0;
    unsigned long long m_lastTimestamp = 0;
};
