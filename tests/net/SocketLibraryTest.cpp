/*
 * Checks that starts and cleanups of the socket library are counted in pairs, which versions are
 * granted, and how failures are reported. The count outlives a single test, so tests compare it
 * with its value at their start or first bring it to zero.
 */
#include "platform/core/SocketError.h"
#include "platform/net/NetSeams.h"
#include "platform/net/SocketLibrary.h"

#include <gtest/gtest.h>

namespace {

class SocketLibraryTest : public testing::Test {
protected:
    void TearDown() override { netseams::ResetNetSeams(); }
};

TEST_F(SocketLibraryTest, EveryStartWantsOneCleanup)
{
    const int before = netseams::SocketLibraryStarts();
    WSADATA data{};
    ASSERT_EQ(WSAStartup(0x0002, &data), 0);
    ASSERT_TRUE(AfxSocketInit());
    EXPECT_EQ(netseams::SocketLibraryStarts(), before + 2);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(netseams::SocketLibraryStarts(), before);
}

TEST_F(SocketLibraryTest, CleanupWithoutStartFails)
{
    // Uses up starts left from elsewhere in the process, so that the next cleanup is surely one
    // too many.
    while (netseams::SocketLibraryStarts() > 0) {
        WSACleanup();
    }
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

TEST_F(SocketLibraryTest, StartGrantsAtMostTheHighestVersion)
{
    WSADATA data{};
    ASSERT_EQ(WSAStartup(0x0002, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0002);
    EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
    WSACleanup();
}

TEST_F(SocketLibraryTest, VersionBelowOneOneIsRefused)
{
    WSADATA data{};
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
}

TEST_F(SocketLibraryTest, StartFailureSeamFailsBothStarts)
{
    const int before = netseams::SocketLibraryStarts();
    netseams::FailSocketStartup(true);
    WSADATA data{};
    EXPECT_NE(WSAStartup(0x0002, &data), 0);
    // Both ways of starting must fail and leave the count untouched, so no cleanup is owed.
    EXPECT_FALSE(AfxSocketInit());
    EXPECT_EQ(netseams::SocketLibraryStarts(), before);
}

}  // namespace
