/*
 * Holds one error number per thread, so threads never overwrite each other's.
 */
#include "platform/core/SocketError.h"

namespace {
thread_local int lastSocketError = 0;
}

int WSAGetLastError() { return lastSocketError; }

void WSASetLastError(int error) { lastSocketError = error; }
