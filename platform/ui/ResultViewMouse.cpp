#include "platform/ui/InputPropagation.h"
#include "platform/ui/MouseMessage.h"
#include "platform/ui/ResultView.h"
#include "platform/ui/RichEditCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

// A right-button release over the text area that Qt hands to another widget,
// the one that had the press: as on the desktop the view comes from, the
// release alone decides, so the view reports it too. The widget with the press
// still gets its release.
class ResultView::RightReleaseWatch : public QObject {
public:
    explicit RightReleaseWatch(ResultView& view) : QObject(&view), m_view(view) { qApp->installEventFilter(this); }
    ~RightReleaseWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType() ||
            m_propagation.IsPropagation(watched, event)) {
            return false;
        }
        // Remembered also when the text area has it, which reports it itself.
        m_propagation.Remember(watched, event);
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (mouse->button() == Qt::RightButton && watched != m_view.viewport() &&
            static_cast<QWidget*>(watched)->window() == m_view.window() &&
            QApplication::widgetAt(global) == m_view.viewport()) {
            m_view.ReportMouseMessage(WM_RBUTTONUP, MouseKeys(mouse->buttons(), mouse->modifiers()),
                                      m_view.viewport()->mapFromGlobal(global));
        }
        return false;
    }

private:
    ResultView& m_view;
    InputPropagation m_propagation;
};

void ResultView::WatchRightReleasesElsewhere() { new RightReleaseWatch(*this); }

bool ResultView::IsRightReleaseElsewhere(const QMouseEvent& mouse) const
{
    // The press keeps the mouse with the view until the release, wherever that
    // lands; only a release over the view's own text area is the view's.
    return mouse.type() == QEvent::MouseButtonRelease && mouse.button() == Qt::RightButton &&
           QApplication::widgetAt(mouse.globalPosition().toPoint()) != viewport();
}

namespace {

// The keys that ask for a menu from the keyboard, as the desktop has them.
bool IsMenuKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace

bool ResultView::ReportMouseMessage(UINT message, WPARAM keys, const QPoint& position)
{
    const QPoint client = viewport()->mapTo(this, position);
    return ReportMessage(message, keys, MAKELPARAM(client.x(), client.y()));
}

void ResultView::keyPressEvent(QKeyEvent* event)
{
    if (!IsMenuKey(*event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // At the caret, kept within the text area when it is scrolled out of view.
    const QRect area = viewport()->rect();
    const QPoint caret = cursorRect().bottomLeft();
    const QPoint shown(std::clamp(caret.x(), area.left(), area.right()),
                       std::clamp(caret.y(), area.top(), area.bottom()));
    const QPoint screen = viewport()->mapToGlobal(shown);
    ReportMessage(WM_CONTEXTMENU, 0, MAKELPARAM(screen.x(), screen.y()));
    event->accept();
}

bool ResultView::ReportMessage(UINT message, WPARAM keys, LPARAM lParam)
{
    if (!(m_eventMask & ENM_MOUSEEVENTS) || message == 0 || !isEnabled()) {
        return true;
    }
    MSGFILTER filter{{m_dialog->GetDlgItem(m_id), static_cast<UINT>(m_id), EN_MSGFILTER}, message, keys, lParam};
    LRESULT result = 0;
    m_dialog->OnNotifyMsg(static_cast<UINT>(m_id), &filter.nmhdr, &result);
    return result == 0;
}

bool ResultView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport()) {
        return QPlainTextEdit::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (IsRightReleaseElsewhere(*mouse)) {
            return QPlainTextEdit::eventFilter(watched, event);
        }
        return !ReportMouseMessage(MouseMessage(event->type(), mouse->button()),
                                   MouseKeys(mouse->buttons(), mouse->modifiers()), mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEMOVE, MouseKeys(mouse->buttons(), mouse->modifiers()),
                                   mouse->position().toPoint());
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return !ReportMouseMessage(WM_MOUSEWHEEL, MouseKeys(wheel->buttons(), wheel->modifiers()),
                                   wheel->position().toPoint());
    }
    default: return QPlainTextEdit::eventFilter(watched, event);
    }
}
