#pragma once

#include "platform/ui/UiApi.h"

class CWnd;

// The top-level widget of a dialog, as the dialog it stands for: the way back
// from a focused widget to the window that holds it.
class PLATFORM_UI_API DialogWidget {
public:
    virtual ~DialogWidget() = default;

    virtual CWnd* Dialog() const = 0;
};
