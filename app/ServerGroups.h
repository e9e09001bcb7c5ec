#pragma once

#include "app/QueryDlg.h"
#include "resources/ResourceIds.h"
#include "servers/Servers.h"

#include <array>
#include <optional>

// One of the directory's lists: the CServers operations that fill and empty
// it, the member they fill, and the list's name in servers/data/directory.tsv.
struct DirectoryGroup {
    const char* list;
    void (CServers::*fill)();
    void (CServers::*empty)();
    CStringArray CServers::*hosts;
};

struct ServerGroup;

// Adds a group's host names to the emptied server list.
using FillServerList = void (*)(CQueryDlg& dialog, const ServerGroup& group);
// Selects the entry of the shown group's list that serves the query.
using SelectServingEntry = void (*)(CQueryDlg& dialog, const ServerGroup& group);

// One group button of the main dialog: its control and the member bound to it,
// what fills the server list when it is clicked, and what selects its entry
// that serves the query. A group of the directory names its list there.
struct ServerGroup {
    int buttonId;
    CButton CQueryDlg::*button;
    FillServerList fill;
    SelectServingEntry select;
    std::optional<DirectoryGroup> directory;
};

// A fresh CServers with the group's list filled, the other lists emptied, and
// the list's host names in the server list, in the directory's order, with
// the entry that serves the query selected.
void FillFromDirectory(CQueryDlg& dialog, const ServerGroup& group);
// Selects the list's entry that serves the query (ServingEntry.h) and
// scrolls it into view; selects nothing when none does (ServingEntry.cpp).
void SelectServingDirectoryEntry(CQueryDlg& dialog, const ServerGroup& group);

// The RDAP services of the bootstrap data, each host once, sorted, with the
// one that serves the query selected (RdapGroup.cpp).
void FillRdapServices(CQueryDlg& dialog, const ServerGroup& group);
// Selects the RDAP service that serves the query and scrolls it into view;
// selects nothing when none does (RdapGroup.cpp).
void SelectServingRdapService(CQueryDlg& dialog);

// Every group button, in the order a session disables and enables them and
// the query field enables them. Everything else that lists the groups (the
// handlers, the message table's rows, the data exchange, the session's
// controls) is made from this table; a test checks it against the dialog
// template and the directory's data file.
inline constexpr std::array<ServerGroup, 8> kServerGroups = {{
    {IDC_RAD_AZ, &CQueryDlg::m_radAz, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"az", &CServers::FillAz, &CServers::EmptyAz, &CServers::m_arAz}},
    {IDC_RAD_COM, &CQueryDlg::m_radCom, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"com", &CServers::FillCom, &CServers::EmptyCom, &CServers::m_arCom}},
    {IDC_RAD_EDU, &CQueryDlg::m_radEdu, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"edu", &CServers::FillEdu, &CServers::EmptyEdu, &CServers::m_arEdu}},
    {IDC_RAD_GOV, &CQueryDlg::m_radGov, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"gov", &CServers::FillGov, &CServers::EmptyGov, &CServers::m_arGov}},
    {IDC_RAD_NET, &CQueryDlg::m_radNet, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"net", &CServers::FillNet, &CServers::EmptyNet, &CServers::m_arNet}},
    {IDC_RAD_ORG, &CQueryDlg::m_radOrg, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"org", &CServers::FillOrg, &CServers::EmptyOrg, &CServers::m_arOrg}},
    {IDC_RAD_MIL, &CQueryDlg::m_radMil, FillFromDirectory, SelectServingDirectoryEntry,
     DirectoryGroup{"mil", &CServers::FillMil, &CServers::EmptyMil, &CServers::m_arMil}},
    {IDC_RAD_RDAP, &CQueryDlg::m_radRdap, FillRdapServices,
     [](CQueryDlg& dialog, const ServerGroup&) { SelectServingRdapService(dialog); }, std::nullopt},
}};
