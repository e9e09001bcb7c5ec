#pragma once

// The window system's close request for a dialog that a box (message box,
// file dialog, another dialog) blocks reaches the dialog as its Close command,
// which waits until the dialog's handler returns. Qt drops such a request, and
// on X11 a request that arrives while a wait holds input back is one of them:
// X11 counts it as input, so it waits in the queue until the next box's modal
// run. Safe to call again; does nothing where the window system is not X11.
void InstallCloseRequestFilter();
