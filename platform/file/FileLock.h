#pragma once

#include <chrono>

// Takes the exclusive whole-file lock that every save holds while it changes
// the file, waiting at most `limit` for another holder to let go. Returns
// false only when the lock stayed taken that long; a file system that keeps
// no locks leaves the file unlocked, as every other writer finds it.
bool LockWithin(int handle, std::chrono::milliseconds limit);
