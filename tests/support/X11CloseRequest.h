#pragma once

#include <QtGui/qwindowdefs.h>

namespace testsupport {

// Sends the X11 close request (WM_PROTOCOLS WM_DELETE_WINDOW) to a top-level
// window over a connection of its own, as a window manager does for the close
// box, Alt+F4 or a pager's close; returns once the X server has passed it on.
// False when no X server answers on $DISPLAY.
bool SendCloseRequest(WId window);

}  // namespace testsupport
