/*
 * Queues the steps on a zero-delay timer before DoModal blocks, so the modal loop runs them and
 * then ends a dialog still visible.
 */
#include "tests/support/DialogRun.h"

#include <QTimer>
#include <QWidget>

namespace testsupport {

void WhenNextModalRuns(const std::function<void()>& steps) { QTimer::singleShot(0, steps); }

int RunModal(CDialog& dialog, const std::function<void()>& steps)
{
    WhenNextModalRuns([&dialog, steps] {
        steps();
        if (dialog.Widget() != nullptr && dialog.Widget()->isVisible()) {
            dialog.EndDialog(kEndedByTest);
        }
    });
    return dialog.DoModal();
}

}  // namespace testsupport
