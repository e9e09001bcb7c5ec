/*
 * Records a job as 'j' and a queued event as 'e' in one string, so a single comparison with "je"
 * shows both that the job ran just once and that it came first.
 */
#include "platform/ui/OnceBeforeEvents.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each way the job can come to run: it runs once, and before any event posted
// after its start.
TEST(OnceBeforeEventsTest, RunsOnceAtTheFirstOfRunEventsAndDrop)
{
    struct Case {
        const char* name;
        bool bRunFirst;
        bool bEventsFirst;
    };
    for (const Case c : {Case{"run", true, false}, Case{"events", false, true}, Case{"drop", false, false}}) {
        SCOPED_TRACE(c.name);
        std::string order;
        {
            std::optional<OnceBeforeEvents> once;
            once.emplace([&] { order += 'j'; });
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { order += 'e'; }, Qt::QueuedConnection);
            if (c.bRunFirst)
                once->Run();
            if (c.bEventsFirst)
                QCoreApplication::processEvents();
            // After "run" or "events" the job is already done, and this call must not add a second
            // 'j'. For "drop" this is the call that runs it, ahead of the queued 'e'.
            once->Run();
            once.reset();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(order, "je");
    }
}

}  // namespace
