/*
 * Checks that the last socket error is kept per thread: a new thread reads 0, and what it sets
 * stays invisible to the first.
 */
#include "platform/core/SocketError.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SocketError, IsKeptPerThread)
{
    WSASetLastError(WSAECONNREFUSED);
    int seenByOther = -1;
    std::thread other([&] {
        seenByOther = WSAGetLastError();
        WSASetLastError(WSAEINTR);
    });
    other.join();
    EXPECT_EQ(seenByOther, 0);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}
