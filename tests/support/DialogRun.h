#pragma once

#include "platform/ui/Dialog.h"

#include <functional>

namespace testsupport {

// Runs a dialog modally as a user would meet it: steps run once the window is
// up, inside the modal run. A dialog still open after the steps is ended with
// kEndedByTest. Returns what DoModal returned.
inline constexpr int kEndedByTest = -7;
int RunModal(CDialog& dialog, const std::function<void()>& steps);

// Schedules steps to run at the next turn of whatever event loop runs then
// (for a dialog, box or menu that a step opens).
void WhenNextModalRuns(const std::function<void()>& steps);

}  // namespace testsupport
