#include "tests/app/AppFixture.h"

#include "app/ServerGroups.h"
#include "resources/ResourceIds.h"
#include "tests/support/DataHome.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// The WHOIS groups select the entry that serves the query, by the directory
// status table's purposes, and by the shipped RDAP bootstrap's IP and AS
// files for addresses and AS numbers.

namespace {

// A row of servers/data/directory-status.tsv, read here on its own.
struct DataRow {
    std::string list;
    int index;
    std::string host;
    std::string status;
    std::vector<std::string> tlds;
    std::string region;  // "ARIN", ... for a regional registry's purpose
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

std::vector<DataRow> DataRows()
{
    std::ifstream data(VANTREL_STATUS_DATA);
    std::vector<DataRow> rows;
    std::string line;
    std::getline(data, line);  // the header
    const std::string regionBefore = "IP addresses and AS numbers of the ";
    while (std::getline(data, line)) {
        std::vector<std::string> fields = Split(line, '\t');
        fields.resize(7);
        DataRow row{fields[0], std::stoi(fields[1]), fields[2], fields[3], {}, {}};
        if (fields[5].starts_with(regionBefore))
            row.region = fields[5].substr(regionBefore.size(), fields[5].size() - regionBefore.size() - 7);
        else if (!fields[5].empty())
            row.tlds = Split(fields[5], ' ');
        rows.push_back(row);
    }
    return rows;
}

int StatusRank(const std::string& status) { return status == "listed" ? 0 : status == "replaced" ? 1 : 2; }

// Addresses, a prefix and AS numbers that the shipped bootstrap files give
// to each regional registry.
const std::map<std::string, std::vector<std::string>> kRegionQueries = {
    {"AFRINIC", {"41.0.0.1", "2001:4200::1", "AS36864"}},
    {"APNIC", {"1.1.1.1", "2001:200::/32", "4608"}},
    {"ARIN", {"8.8.8.8", "2001:4860::8888", "AS15169"}},
    {"LACNIC", {"200.160.0.0/16", "2001:1200::1", "AS28000"}},
    {"RIPE NCC", {"193.0.6.139", "2001:67c:2e8::1", "AS3333"}},
};

struct SelectionCase {
    std::string list;
    std::string query;
    std::string host;  // the entry selected, "" for none
};

std::ostream& operator<<(std::ostream& out, const SelectionCase& c)
{
    return out << c.list << ": " << c.query << " -> " << (c.host.empty() ? "none" : c.host);
}

// For every purpose of a listed or replaced entry, a name under it or an
// address of its region, with the entry that must serve it: the entry
// itself, or one of the same purpose in its list that is listed where it is
// replaced, or that comes first.
std::vector<SelectionCase> CasesFromTheTable()
{
    const std::vector<DataRow> rows = DataRows();
    std::vector<SelectionCase> cases;
    for (const DataRow& row : rows) {
        if (row.status != "listed" && row.status != "replaced")
            continue;
        const auto best = [&](auto servesTheSame) {
            const DataRow* chosen = nullptr;
            for (const DataRow& other : rows) {
                if (other.list == row.list && other.status != "unlisted" && servesTheSame(other) &&
                    (chosen == nullptr || std::tuple(StatusRank(other.status), other.index) <
                                              std::tuple(StatusRank(chosen->status), chosen->index)))
                    chosen = &other;
            }
            return chosen->host;
        };
        for (const std::string& tld : row.tlds) {
            const auto servesTld = [&](const DataRow& other) {
                return std::find(other.tlds.begin(), other.tlds.end(), tld) != other.tlds.end();
            };
            cases.push_back({row.list, "example" + tld, best(servesTld)});
        }
        if (row.region.empty())
            continue;
        const auto servesRegion = [&](const DataRow& other) { return other.region == row.region; };
        for (const std::string& query : kRegionQueries.at(row.region))
            cases.push_back({row.list, query, best(servesRegion)});
    }
    return cases;
}

class ServingEntryTest : public MainDialogTest {
protected:
    void Show(const std::string& list)
    {
        for (const ServerGroup& group : kServerGroups) {
            if (group.directory && list == group.directory->list)
                QTest::mouseClick(Control(m_dlg, group.buttonId), Qt::LeftButton);
        }
    }
    // The selected entry's host, "" for none.
    std::string Selected()
    {
        const int index = m_dlg.m_lstServers.GetCurSel();
        if (index == LB_ERR)
            return "";
        CString text;
        m_dlg.m_lstServers.GetText(index, text);
        return text.Bytes();
    }
    // The entry is selected as the group is shown and again when the query
    // changes while it is shown.
    void Check(const SelectionCase& c)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        SetText(IDC_QUERY, c.query.c_str());
        Show(c.list);
        EXPECT_EQ(Selected(), c.host) << "as the group is shown";
        SetText(IDC_QUERY, "x");
        ASSERT_EQ(Selected(), "");
        SetText(IDC_QUERY, c.query.c_str());
        EXPECT_EQ(Selected(), c.host) << "as the query changes";
    }

    // Only the bootstrap files the build installs beside the program count.
    testsupport::DataHome m_data;
};

TEST_F(ServingEntryTest, EveryPurposeOfTheTableSelectsItsEntry)
{
    const std::vector<SelectionCase> cases = CasesFromTheTable();
    // Every region has its five rows' queries, and the table gives many TLDs.
    ASSERT_GE(std::count_if(cases.begin(), cases.end(), [](const SelectionCase& c) { return c.list == "net"; }), 15);
    ASSERT_GE(cases.size(), 90u);
    Run([&] {
        for (const SelectionCase& c : cases)
            Check(c);
    });
}

TEST_F(ServingEntryTest, TheLongestSuffixAndTheBetterStatusWin)
{
    const SelectionCase cases[] = {
        {"az", "www.ox.ac.uk", "whois.nic.ac.uk"},
        {"az", "bbc.co.uk", "whois.nic.uk"},
        {"az", "example.co.za", "whois.registry.net.za"},
        {"az", "co.za", "whois.registry.net.za"},
        {"az", "example.ac.za", "whois.frd.ac.za"},
        {"az", "example.za", "whois.nic.za"},
        {"az", "bücher.de", "whois.denic.de"},
        {"az", "EXAMPLE.AM.", "whois.nic.am"},
        {"az", "example.at", "whois.nic.at"},
        // Both gone: the first of them.
        {"az", "example.ck", "whois.nic.ck"},
        // Gone, and nothing better in its list.
        {"edu", "example.jm", "myspot.mona.uwi.edu"},
        {"net", "example.org", "whois.internic.net"},
        {"org", "example.org", "whois.pir.org"},
    };
    Run([&] {
        for (const SelectionCase& c : cases)
            Check(c);
    });
}

// What nothing in the shown list serves selects nothing, as in the RDAP group.
TEST_F(ServingEntryTest, AQueryNothingServesSelectsNone)
{
    const SelectionCase cases[] = {
        {"az", "example.invalid", ""}, {"az", "8.8.8.8", ""},       {"com", "example.de", ""},
        {"net", "10.0.0.1", ""},       {"net", "AS4200000000", ""}, {"net", "hostmaster@example.com", ""},
        {"gov", "example", ""},        {"mil", "2001:db8::1", ""},
    };
    Run([&] {
        for (const SelectionCase& c : cases)
            Check(c);
    });
}

TEST_F(ServingEntryTest, TheSelectedEntryIsScrolledIntoView)
{
    Run([&] {
        SetText(IDC_QUERY, "example.za");
        Show("az");
        auto* list = static_cast<QListWidget*>(Control(m_dlg, IDC_SERVER_LIST));
        ASSERT_EQ(Selected(), "whois.nic.za");
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
        SetText(IDC_QUERY, "example.ac");
        ASSERT_EQ(Selected(), "whois.nic.ac");
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
    });
}

}  // namespace
