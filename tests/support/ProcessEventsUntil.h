#pragma once

#include <functional>

namespace testsupport {

// Runs the thread's event loop until done() holds; false if that took longer
// than a generous bound (the bound only keeps a broken test from hanging).
bool ProcessEventsUntil(const std::function<bool()>& done);

}  // namespace testsupport
