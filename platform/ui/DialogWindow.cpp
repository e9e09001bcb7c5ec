/*
 * Turns template style bits into Qt window flags and passes window events on to the dialog.
 * Painting goes to the dialog's message table, while a close event is refused and handed to the
 * callback, so the window goes only when the dialog ends it.
 */
#include "platform/ui/DialogWindow.h"

#include "platform/ui/WindowStyles.h"
#include "platform/ui/Wnd.h"

#include <QCloseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <utility>

namespace {

Qt::WindowFlags FlagsFor(DWORD style, bool owned)
{
    // WS_CAPTION combines two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // window with just a border has no caption.
    if ((style & WS_CAPTION) != WS_CAPTION) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
        if (style & DS_SYSMODAL) {
            flags |= Qt::WindowStaysOnTopHint;
        }
        return flags;
    }
    // CustomizeWindowHint switches off the default title bar buttons, leaving those added below.
    // The minimize and maximize buttons need WS_SYSMENU as well as their own bit.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (style & WS_MAXIMIZEBOX) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (style & DS_SYSMODAL) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

}  // namespace

DialogWindow::DialogWindow(CWnd* dialog, std::function<void()> requestClose, DWORD style, QWidget* owner)
    : QWidget(owner, FlagsFor(style, owner != nullptr)),
      m_dialog(dialog),
      m_requestClose(std::move(requestClose)),
      m_drawsFrame((style & DS_MODALFRAME) && (style & WS_CAPTION) != WS_CAPTION)
{
    // The dialog's ModalState owns this window through a unique_ptr, so Qt must not delete it on
    // closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CWnd* DialogWindow::Dialog() const { return m_dialog; }

CString DialogWindow::WindowText() const { return BytesOfShownText(windowTitle()); }

void DialogWindow::SetWindowText(const CString& text) { setWindowTitle(ShownTextOfBytes(text)); }

void DialogWindow::paintEvent(QPaintEvent*)
{
    // The painter's scope ends before WM_PAINT is sent, because Qt allows one active painter per
    // widget and the handler may open its own.
    if (m_drawsFrame) {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }
    m_dialog->OnWindowMsg(WM_PAINT);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The dialog decides when its window goes; a close request is its Close command.
    event->ignore();
    m_requestClose();
}
