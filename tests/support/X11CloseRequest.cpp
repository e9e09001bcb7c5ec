/*
 * Asks a window to close as a window manager would, by sending it a WM_DELETE_WINDOW message over
 * an X connection opened for that one call.
 */
#include "tests/support/X11CloseRequest.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

namespace testsupport {

bool SendCloseRequest(WId window)
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately.
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return false;
    }
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    // The data is read as 32-bit words: the protocol first, then the time.
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window);
    request.type = Atom(connection.get(), "WM_PROTOCOLS");
    request.data.data32[0] = Atom(connection.get(), "WM_DELETE_WINDOW");
    request.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it selected.
    xcb_send_event(connection.get(), 0, request.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&request));
    // A reply means the server has handled the request before it.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    // True means the connection held, not that the window has closed.
    return xcb_connection_has_error(connection.get()) == 0;
}

}  // namespace testsupport
