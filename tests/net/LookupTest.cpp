#include "platform/core/SocketError.h"
#include "platform/net/ByteOrder.h"
#include "platform/net/NetSeams.h"
#include "platform/net/SocketLibrary.h"
#include "tests/net/PaintCounter.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <bit>
#include <string>

namespace {

class LookupTest : public testing::Test {
protected:
    void TearDown() override { netseams::ResetNetSeams(); }

    static std::string FirstAddress(const HOSTENT* entry)
    {
        return inet_ntoa(*reinterpret_cast<const IN_ADDR*>(entry->h_addr_list[0]));
    }
};

TEST_F(LookupTest, DottedQuadIsTakenAsItIs)
{
    const HOSTENT* entry = gethostbyname("192.0.2.7");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->h_length, 4);
    EXPECT_EQ(FirstAddress(entry), "192.0.2.7");
    EXPECT_EQ(entry->h_addr_list[1], nullptr);
}

TEST_F(LookupTest, LocalhostResolvesThroughTheSystemResolver)
{
    const HOSTENT* entry = gethostbyname("localhost");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FirstAddress(entry), "127.0.0.1");
}

TEST_F(LookupTest, ResolverSeamGivesNamesAnAddress)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    const HOSTENT* entry = gethostbyname("whois.example.test");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->h_name, "whois.example.test");
    EXPECT_EQ(FirstAddress(entry), "127.0.0.1");
}

TEST_F(LookupTest, UnknownHostGivesHostNotFound)
{
    netseams::SetHostUnknown("nowhere.example.test");
    WSASetLastError(0);
    EXPECT_EQ(gethostbyname("nowhere.example.test"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

// The held look-up is released only from the window's event loop, once the
// window has repainted: a look-up that blocked the thread would end only by
// the hold's own time limit, without that paint. A look-up started ahead and
// still held when the call comes is waited for the same way.
TEST_F(LookupTest, WindowsRepaintWhileALookUpWaits)
{
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "started ahead" : "started by the call");
        netseams::ResetNetSeams();
        PaintCounter window;
        window.resize(120, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        netseams::SetHostEntry("whois.example.test", "127.0.0.1");
        netseams::HoldHostLookups(true);
        if (ahead) {
            LookUpHostAhead("whois.example.test");
        }
        const int paintsBefore = window.paints;
        window.update();
        bool releasedAfterPaint = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.paints > paintsBefore && !releasedAfterPaint) {
                releasedAfterPaint = true;
                netseams::HoldHostLookups(false);
            }
        });
        watch.start(1);

        const HOSTENT* entry = gethostbyname("whois.example.test");
        EXPECT_TRUE(releasedAfterPaint);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(FirstAddress(entry), "127.0.0.1");
        EXPECT_EQ(netseams::HostLookupsAsked(), 1);
    }
}

// A look-up started ahead answers the next call for its name, which looks
// nothing up again; a call for another name drops it, so its name is looked
// up anew.
TEST_F(LookupTest, LookUpAheadAnswersTheNextCallForItsNameOnly)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    netseams::SetHostEntry("whois.other.test", "127.0.0.2");
    netseams::SetHostEntry("whois.third.test", "127.0.0.3");
    netseams::SetHostUnknown("nowhere.example.test");

    LookUpHostAhead("whois.example.test");
    const HOSTENT* entry = gethostbyname("whois.example.test");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FirstAddress(entry), "127.0.0.1");
    EXPECT_EQ(netseams::HostLookupsAsked(), 1);

    LookUpHostAhead("whois.other.test");
    entry = gethostbyname("whois.third.test");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FirstAddress(entry), "127.0.0.3");
    entry = gethostbyname("whois.other.test");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FirstAddress(entry), "127.0.0.2");
    EXPECT_EQ(netseams::HostLookupsAsked(), 4);

    LookUpHostAhead("nowhere.example.test");
    WSASetLastError(0);
    EXPECT_EQ(gethostbyname("nowhere.example.test"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);

    LookUpHostAhead("192.0.2.7");
    EXPECT_EQ(netseams::HostLookupsAsked(), 5);
}

// The last name found is answered from memory for half a minute, as the look-up
// gave it, and started ahead of nothing; then it is looked up again. Another
// name takes its place; a name not found is never remembered.
TEST_F(LookupTest, LastNameFoundIsAnsweredFromMemoryForAWhile)
{
    netseams::SetHostEntry("whois.example.test", "127.0.0.1");
    netseams::SetHostEntry("whois.other.test", "127.0.0.2");
    netseams::SetHostUnknown("nowhere.example.test");
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);

    const HOSTENT* entry = gethostbyname("whois.example.test");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->h_name, "whois.example.test");
    EXPECT_EQ(FirstAddress(entry), "127.0.0.1");
    EXPECT_EQ(entry->h_addr_list[1], nullptr);
    LookUpHostAhead("whois.example.test");
    netseams::AgeRememberedAnswer(29);
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
    EXPECT_EQ(netseams::HostLookupsAsked(), 1);

    netseams::AgeRememberedAnswer(1);
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
    EXPECT_EQ(netseams::HostLookupsAsked(), 2);

    ASSERT_NE(gethostbyname("whois.other.test"), nullptr);
    ASSERT_NE(gethostbyname("whois.example.test"), nullptr);
    EXPECT_EQ(netseams::HostLookupsAsked(), 4);

    for (int call = 0; call < 2; ++call) {
        WSASetLastError(0);
        EXPECT_EQ(gethostbyname("nowhere.example.test"), nullptr);
        EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    }
    EXPECT_EQ(netseams::HostLookupsAsked(), 6);
}

TEST_F(LookupTest, WhoisServiceComesFromTheServicesDatabase)
{
    const SERVENT* entry = getservbyname("whois", "tcp");
    ASSERT_NE(entry, nullptr) << "no whois/tcp entry in the system's services database";
    EXPECT_EQ(ntohs(static_cast<u_short>(entry->s_port)), 43);
    EXPECT_STREQ(entry->s_proto, "tcp");
}

TEST_F(LookupTest, ServicesSeamSetsAndRemovesEntries)
{
    netseams::SetServiceEntry("whois", "tcp", 40123);
    const SERVENT* entry = getservbyname("whois", "tcp");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ntohs(static_cast<u_short>(entry->s_port)), 40123);

    netseams::RemoveServiceEntry("whois", "tcp");
    EXPECT_EQ(getservbyname("whois", "tcp"), nullptr);
}

TEST_F(LookupTest, UnknownServiceHasNoEntry) { EXPECT_EQ(getservbyname("no-such-service", "tcp"), nullptr); }

TEST(ByteOrderTest, SwapsToBigEndian)
{
    static_assert(std::endian::native != std::endian::little || htons(0x0102) == 0x0201);
    static_assert(ntohs(htons(43)) == 43);
}

}  // namespace
