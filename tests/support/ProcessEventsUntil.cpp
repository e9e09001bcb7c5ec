#include "tests/support/ProcessEventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace testsupport {

bool ProcessEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer bound(10000);
    QTimer wakeUp;  // so a sleeping loop looks at the bound now and then
    wakeUp.start(10);
    while (!done()) {
        if (bound.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace testsupport
