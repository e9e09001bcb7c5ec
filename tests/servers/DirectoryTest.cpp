// The rules every host name of the built-in directory keeps, checked on the
// lists the library fills.
#include "HostNames.h"
#include "ServerGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// The country-code list's last labels in list order, and the labels with more than one entry.
const std::vector<std::string> countryLabels = {
    "ac", "af", "al",   "am", "ar", "as", "at", "au", "be", "biz", "br", "bt", "ca", "cc", "cd", "ch",
    "ci", "ck", "cl",   "cn", "cx", "cz", "de", "dk", "do", "es",  "fi", "fr", "gi", "gm", "hm", "hu",
    "ie", "in", "info", "is", "it", "jp", "kr", "kz", "li", "lk",  "mm", "mx", "nl", "no", "nu", "nz",
    "pe", "pl", "pt",   "se", "sg", "sh", "sk", "st", "tc", "tj",  "to", "tr", "tw", "uk", "us", "za",
};
// A label absent here has one entry. These 23 labels account for 75 entries and the other 41 for
// one each, which gives the 116 of the Az group.
const std::map<std::string, int> sharedCountryLabels = {
    {"at", 3}, {"au", 3}, {"be", 2}, {"br", 2}, {"ca", 11}, {"ck", 2}, {"cz", 6}, {"fi", 2},
    {"fr", 3}, {"hm", 2}, {"in", 3}, {"it", 2}, {"jp", 4},  {"kr", 2}, {"mx", 2}, {"nz", 5},
    {"pl", 3}, {"pt", 2}, {"se", 4}, {"tw", 2}, {"uk", 4},  {"us", 3}, {"za", 3},
};

using LabelRuns = std::vector<std::pair<std::string, int>>;

// Consecutive entries with the same last label, as (label, number of entries).
LabelRuns LastLabelRuns(const std::vector<std::string>& hosts)
{
    LabelRuns runs;
    for (const std::string& host : hosts) {
        // Labels returns at least one label even for an empty name, so back() is valid.
        const std::string last = Labels(host).back();
        // A new run starts at 0 because the increment below counts its first entry too: at, at, au
        // gives (at, 2), (au, 1). A label that comes back after another one opens a second run, so
        // scattered entries show up in the result.
        if (runs.empty() || runs.back().first != last)
            runs.emplace_back(last, 0);
        ++runs.back().second;
    }
    return runs;
}

// Compares on the last labels, then the ones before them; a name that is the
// trailing part of a longer one comes first.
bool RightToLeftLess(const std::string& a, const std::string& b)
{
    std::vector<std::string> left = Labels(a);
    std::vector<std::string> right = Labels(b);
    // Reverse iterators make whois.nic.uk compare as uk, nic, whois. Equal names are not less than
    // each other.
    return std::lexicographical_compare(left.rbegin(), left.rend(), right.rbegin(), right.rend());
}

bool IsHostCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Fills a new object through the group's member pointers, so entries from other fills cannot mix
// in. The names are copied out before the object is destroyed.
std::vector<std::string> FilledHosts(const ServerGroup& group)
{
    CServers servers;
    (servers.*group.fill)();
    return HostNames(servers.*group.list);
}

std::string GroupName(const testing::TestParamInfo<ServerGroup>& info) { return info.param.name; }

}  // namespace

TEST(Directory, CountryCodeListRunsThroughItsLabelsInOrder)
{
    LabelRuns expected;
    for (const std::string& label : countryLabels) {
        auto shared = sharedCountryLabels.find(label);
        expected.emplace_back(label, shared == sharedCountryLabels.end() ? 1 : shared->second);
    }
    ASSERT_EQ(expected.size(), 64u);

    // Equality covers the order, the labels and their counts at once.
    EXPECT_EQ(LastLabelRuns(FilledHosts(serverGroups[0])), expected);
    EXPECT_TRUE(std::is_sorted(countryLabels.begin(), countryLabels.end()));
}

TEST(Directory, MilListStartsWithTheRegistryServer)
{
    const std::vector<std::string> hosts = FilledHosts(serverGroups[4]);
    // Stops the test before hosts[0] is read from a list of the wrong size.
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0], "whois.nic.mil");
}

TEST(Directory, AllHostNamesAreDistinctAcrossTheLists)
{
    CServers servers;
    FillAll(servers);
    std::set<std::string> distinct;
    for (const ServerGroup& group : serverGroups) {
        const std::vector<std::string> hosts = HostNames(servers.*group.list);
        distinct.insert(hosts.begin(), hosts.end());
    }
    // The set drops repeats, so a name repeated within a list or between two lists lowers the
    // total below 116 + 20 + 50 + 16 + 2 + 25 + 1 = 230.
    EXPECT_EQ(distinct.size(), 230u);
}

class SortedGroup : public testing::TestWithParam<ServerGroup> {};

TEST_P(SortedGroup, IsInAscendingRightToLeftLabelOrder)
{
    const std::vector<std::string> hosts = FilledHosts(GetParam());
    // An empty or short list could pass the pairwise loop unnoticed, so the count is settled
    // first.
    ASSERT_EQ(static_cast<int>(hosts.size()), GetParam().count);
    for (size_t i = 1; i < hosts.size(); ++i)
        EXPECT_TRUE(RightToLeftLess(hosts[i - 1], hosts[i])) << hosts[i - 1] << " before " << hosts[i];
}

// Picks Com, Edu, Gov and Net by their index in serverGroups, so reordering that table changes
// which groups run here.
INSTANTIATE_TEST_SUITE_P(Directory, SortedGroup,
                         testing::Values(serverGroups[1], serverGroups[2], serverGroups[3], serverGroups[5]),
                         GroupName);

class EveryGroup : public testing::TestWithParam<ServerGroup> {};

TEST_P(EveryGroup, HoldsWellFormedHostNames)
{
    for (const std::string& host : FilledHosts(GetParam())) {
        const std::vector<std::string> labels = Labels(host);
        EXPECT_TRUE(std::all_of(host.begin(), host.end(), IsHostCharacter)) << host;
        // Labels keeps empty labels, so a leading, trailing or doubled dot is caught here.
        EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](const std::string& l) { return l.empty(); })) << host;
        // The bounds are inclusive: whois.nic.mil has 3 labels and 13 characters.
        EXPECT_GE(labels.size(), 2u) << host;
        EXPECT_LE(labels.size(), 5u) << host;
        EXPECT_GE(host.size(), 6u) << host;
        EXPECT_LE(host.size(), 26u) << host;
    }
}

INSTANTIATE_TEST_SUITE_P(Directory, EveryGroup, testing::ValuesIn(serverGroups), GroupName);
