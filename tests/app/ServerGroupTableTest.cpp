#include "app/ServerGroups.h"

#include "platform/ui/Resources.h"
#include "platform/ui/WindowStyles.h"
#include "resources/VantrelResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The server group table against the two files that list the groups too:
// the main dialog's template and the directory's data file.

namespace {

using HostLists = std::map<std::string, std::vector<std::string>>;

// The directory's lists as its data file holds them: list name, index, host, ...
HostLists DirectoryFileLists()
{
    std::ifstream file(VANTREL_DIRECTORY_DATA);
    EXPECT_TRUE(file) << VANTREL_DIRECTORY_DATA;
    HostLists lists;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::istringstream row(line);
        std::string list, index, host;
        std::getline(row, list, '\t');
        std::getline(row, index, '\t');
        std::getline(row, host, '\t');
        lists[list].push_back(host);
    }
    return lists;
}

std::vector<std::string> HostsOf(const CStringArray& hosts)
{
    std::vector<std::string> names;
    for (int i = 0; i < hosts.GetSize(); ++i) {
        names.push_back(hosts[i].Bytes());
    }
    return names;
}

TEST(ServerGroupTableTest, TheTemplateHasAGroupButtonForEachRowAndNoOther)
{
    std::multiset<int> templateButtons;
    for (const DialogItemTemplate& item : QueryDialogTemplate().items) {
        if ((item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && std::string(item.windowClass) == "BUTTON") {
            templateButtons.insert(item.id);
            // Each starts a group of its own, so a click checks it alone; all start disabled.
            EXPECT_TRUE(item.style & WS_GROUP) << item.id;
            EXPECT_TRUE(item.style & WS_DISABLED) << item.id;
        }
    }
    std::multiset<int> tableButtons;
    for (const ServerGroup& group : kServerGroups) {
        tableButtons.insert(group.buttonId);
    }
    EXPECT_EQ(templateButtons, tableButtons);
}

TEST(ServerGroupTableTest, EveryGroupButtonHasItsTooltip)
{
    AfxSetResourceModule(VantrelResources());
    for (const ServerGroup& group : kServerGroups) {
        CString tip;
        EXPECT_TRUE(AfxLoadString(static_cast<UINT>(group.buttonId), tip)) << group.buttonId;
        EXPECT_FALSE(tip.IsEmpty()) << group.buttonId;
    }
    AfxSetResourceModule(nullptr);
}

TEST(ServerGroupTableTest, TheDirectoryGroupsAreTheDataFilesListsEachFilledIntoItsOwnMember)
{
    const HostLists file = DirectoryFileLists();
    std::set<std::string> tableLists;
    for (const ServerGroup& group : kServerGroups) {
        if (!group.directory) {
            continue;
        }
        const DirectoryGroup& list = *group.directory;
        EXPECT_TRUE(tableLists.insert(list.list).second) << list.list << " is in two rows";
        CServers servers;
        (servers.*list.fill)();
        // The Fill fills the row's member with the row's list, and no other member.
        for (const ServerGroup& other : kServerGroups) {
            if (other.directory) {
                const std::vector<std::string> held = HostsOf(servers.*other.directory->hosts);
                const auto expected = &other == &group ? file.at(list.list) : std::vector<std::string>{};
                EXPECT_EQ(held, expected) << list.list << " filled, " << other.directory->list << " read";
            }
        }
        (servers.*list.empty)();
        EXPECT_EQ((servers.*list.hosts).GetSize(), 0) << list.list;
    }
    std::set<std::string> fileLists;
    for (const auto& [name, hosts] : file) {
        fileLists.insert(name);
    }
    EXPECT_EQ(tableLists, fileLists);
}

}  // namespace
