// What Fill, Empty and InitArrays do to the seven lists of one object.
#include "HostNames.h"
#include "ServerGroups.h"

#include "platform/core/ExtensionModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Expects filledSize in the filled group's list and 0 in the six others. Groups are matched by
// their member pointer, not by name.
void ExpectGroupSizes(const CServers& servers, const ServerGroup& filled, int filledSize)
{
    for (const ServerGroup& group : serverGroups)
        EXPECT_EQ((servers.*group.list).GetSize(), group.list == filled.list ? filledSize : 0) << group.name;
}

std::string GroupName(const testing::TestParamInfo<ServerGroup>& info) { return info.param.name; }

}  // namespace

TEST(CServers, NewObjectHasSevenEmptyLists)
{
    CServers servers;
    for (const ServerGroup& group : serverGroups) {
        EXPECT_EQ((servers.*group.list).GetSize(), 0) << group.name;
        // Capacity 0 shows that no element storage is held before the first fill.
        EXPECT_EQ((servers.*group.list).GetCapacity(), 0) << group.name;
    }
}

TEST(CServers, InitArraysEmptiesEveryListWithGrowthStepOneAndFillsAgain)
{
    // An untouched, fully filled object supplies the expected names for the comparison after the
    // refill.
    CServers reference;
    FillAll(reference);
    CServers servers;
    FillAll(servers);

    servers.InitArrays();
    for (const ServerGroup& group : serverGroups) {
        const CStringArray& list = servers.*group.list;
        EXPECT_EQ(list.GetSize(), 0) << group.name;
        EXPECT_EQ(list.GetCapacity(), 0) << group.name;
        // Read before the refill, so the value is the one InitArrays left.
        EXPECT_EQ(list.GetGrowBy(), 1) << group.name;
    }

    FillAll(servers);
    for (const ServerGroup& group : serverGroups)
        EXPECT_EQ(HostNames(servers.*group.list), HostNames(reference.*group.list)) << group.name;
}

TEST(CServers, ObjectsHoldSeparateCopies)
{
    // Held by pointer so that it can be destroyed while the second object is still alive.
    auto first = std::make_unique<CServers>();
    CServers second;
    first->FillAz();
    second.FillAz();
    const std::vector<std::string> hosts = HostNames(second.m_arAz);

    // Storage shared between the objects would show in the second list, either after this write or
    // after the reset below.
    first->m_arAz[0] = CString("changed.example");
    EXPECT_EQ(HostNames(second.m_arAz), hosts);
    first.reset();
    EXPECT_EQ(HostNames(second.m_arAz), hosts);
}

TEST(Dalvoc, RegistersAsExtensionModuleWhenLoaded)
{
    // The list of names is printed on failure to show which modules did register.
    EXPECT_NE(AfxExtensionModuleNames().find("libdalvoc.so"), std::string::npos) << AfxExtensionModuleNames();
}

class Group : public testing::TestWithParam<ServerGroup> {};

TEST_P(Group, FillAddsItsEntriesToItsListOnly)
{
    CServers servers;
    (servers.*GetParam().fill)();
    ExpectGroupSizes(servers, GetParam(), GetParam().count);
}

// Fill does not clear first: two fills of Az give 232 entries, the same 116 names twice in the
// same order.
TEST_P(Group, SecondFillAppendsTheSameEntriesAgain)
{
    CServers servers;
    (servers.*GetParam().fill)();
    const std::vector<std::string> once = HostNames(servers.*GetParam().list);
    (servers.*GetParam().fill)();

    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(HostNames(servers.*GetParam().list), twice);
    ExpectGroupSizes(servers, GetParam(), 2 * GetParam().count);
}

TEST_P(Group, EmptyReleasesItsListAndLeavesTheOthers)
{
    CServers reference;
    FillAll(reference);
    CServers servers;
    FillAll(servers);

    (servers.*GetParam().empty)();
    for (const ServerGroup& group : serverGroups) {
        const CStringArray& list = servers.*group.list;
        if (group.list == GetParam().list) {
            EXPECT_EQ(list.GetSize(), 0);
            // Size 0 alone would also fit a list that kept its memory; capacity 0 shows that it
            // was released.
            EXPECT_EQ(list.GetCapacity(), 0);
        } else {
            // Comparing names as well as sizes catches an Empty that alters another group's
            // entries.
            EXPECT_EQ(HostNames(list), HostNames(reference.*group.list)) << group.name;
        }
    }
}

TEST_P(Group, EmptyOnAnEmptyListChangesNothingAndKeepsTheGrowthStep)
{
    CServers servers;
    // Sets the growth step to 1, the value that both calls of Empty below must preserve.
    servers.InitArrays();
    (servers.*GetParam().empty)();
    // A reference to the member itself, so the checks after the later fill and empty see its
    // current state.
    const CStringArray& list = servers.*GetParam().list;
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.GetGrowBy(), 1);

    (servers.*GetParam().fill)();
    (servers.*GetParam().empty)();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetGrowBy(), 1);
}

INSTANTIATE_TEST_SUITE_P(CServers, Group, testing::ValuesIn(serverGroups), GroupName);
