#pragma once

#include "app/QueryDlg.h"
#include "platform/ui/UiSeams.h"

#include <functional>

// Runs the steps inside the main dialog's modal loop, as a query session runs
// inside the double-click handler, offscreen unless the caller chose a
// platform. Message boxes are answered with OK and recorded in the script.
void RunInMainDialog(int& argc, char** argv, const std::function<void(CQueryDlg&, uiseams::MessageBoxScript&)>& steps);
