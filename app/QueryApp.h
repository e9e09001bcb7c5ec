#pragma once

#include "platform/ui/WinApp.h"

// The application: starts the socket library and runs the main dialog.
class CQueryApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
