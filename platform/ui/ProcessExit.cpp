/*
 * Wraps POSIX _exit, which also leaves stdio buffers unflushed.
 */
#include "platform/ui/ProcessExit.h"

#include <unistd.h>

void ExitProcessImmediately(int status) { _exit(status); }
