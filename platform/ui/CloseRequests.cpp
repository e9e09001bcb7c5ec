/*
 * Watches the native X11 events for a window manager's close request to a DialogWindow that
 * another modal window blocks, and closes that dialog itself; other events pass on to Qt. The
 * filter looks up its two atoms once, on construction, and compares each client message with them.
 * Installing needs an existing application with an X11 connection.
 */
#include "platform/ui/CloseRequests.h"

#include "platform/ui/DialogWindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Blocks until the server answers; a failed request gives XCB_ATOM_NONE. The reply is the caller's
// to free, and free accepts null.
xcb_atom_t AtomReply(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const char* name)
{
    // The 1 asks for existing atoms only: a name nobody has interned gives XCB_ATOM_NONE instead
    // of a new atom.
    return xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
}

// The dialog window the request is for, when a modal window other than it blocks it.
DialogWindow* BlockedDialogWindow(xcb_window_t window)
{
    auto* dialog = dynamic_cast<DialogWindow*>(QWidget::find(static_cast<WId>(window)));
    const QWindow* modal = QGuiApplication::modalWindow();
    // A dialog that is itself the modal window is not blocked, so its request is left to Qt.
    if (dialog == nullptr || modal == nullptr || modal == dialog->windowHandle()) {
        return nullptr;
    }
    return dialog;
}

class CloseRequestFilter : public QAbstractNativeEventFilter {
public:
    explicit CloseRequestFilter(xcb_connection_t* connection)
    {
        // Both requests go out before either answer is awaited, which saves a round trip to the
        // server.
        const xcb_intern_atom_cookie_t protocols = AskAtom(connection, "WM_PROTOCOLS");
        const xcb_intern_atom_cookie_t deleteWindow = AskAtom(connection, "WM_DELETE_WINDOW");
        m_protocols = AtomReply(connection, protocols);
        m_deleteWindow = AtomReply(connection, deleteWindow);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, so it is masked off: 0xa1 becomes
        // 0x21, the client message type.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->format != 32 || request->type != m_protocols || request->data.data32[0] != m_deleteWindow) {
            return false;
        }
        DialogWindow* dialog = BlockedDialogWindow(request->window);
        if (dialog == nullptr) {
            return false;
        }
        // Sent to the window itself, the close event passes the box's block.
        dialog->close();
        // True keeps the event from Qt, so the request is not handled twice.
        return true;
    }

private:
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
};

}  // namespace

void InstallCloseRequestFilter()
{
    static const QGuiApplication* installedFor = nullptr;
    auto* application = qGuiApp;
    if (application == nullptr || application == installedFor) {
        return;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // Noted only once a connection is found, so a call that came too early can be repeated.
    installedFor = application;
    // Lives as long as the process: the application may still ask it as it ends.
    static CloseRequestFilter filter(x11->connection());
    application->installNativeEventFilter(&filter);
}
