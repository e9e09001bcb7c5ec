#pragma once

#include "servers/Servers.h"

#include <ostream>

// One server group as the tests drive it: its operations, its list and the
// number of host names one Fill adds.
struct ServerGroup {
    const char* name;
    void (CServers::*fill)();
    void (CServers::*empty)();
    CStringArray CServers::*list;
    int count;
};

inline constexpr ServerGroup serverGroups[] = {
    {"Az", &CServers::FillAz, &CServers::EmptyAz, &CServers::m_arAz, 116},
    {"Com", &CServers::FillCom, &CServers::EmptyCom, &CServers::m_arCom, 20},
    {"Edu", &CServers::FillEdu, &CServers::EmptyEdu, &CServers::m_arEdu, 50},
    {"Gov", &CServers::FillGov, &CServers::EmptyGov, &CServers::m_arGov, 16},
    {"Mil", &CServers::FillMil, &CServers::EmptyMil, &CServers::m_arMil, 2},
    {"Net", &CServers::FillNet, &CServers::EmptyNet, &CServers::m_arNet, 25},
    {"Org", &CServers::FillOrg, &CServers::EmptyOrg, &CServers::m_arOrg, 1},
};

inline void FillAll(CServers& servers)
{
    for (const ServerGroup& group : serverGroups)
        (servers.*group.fill)();
}

inline std::ostream& operator<<(std::ostream& out, const ServerGroup& group) { return out << group.name; }
