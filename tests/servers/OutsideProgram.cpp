// A program built outside the project against servers/Servers.h and linked
// with libdalvoc.so, reading the lists in place as the main window does.
#include "servers/Servers.h"

#include <cstdio>
#include <cstring>

namespace {

int failures = 0;

// A failed check is reported and counted but does not end the run, so one run can list several
// failures.
void Check(bool passed, const char* what)
{
    if (!passed) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

}  // namespace

int main()
{
    CServers servers;
    // Declaration order, which differs from the order of the fills below; the expected counts
    // follow this array.
    const CStringArray* members[] = {&servers.m_arAz,  &servers.m_arOrg, &servers.m_arNet, &servers.m_arMil,
                                     &servers.m_arGov, &servers.m_arEdu, &servers.m_arCom};
    for (const CStringArray* member : members)
        Check(member->GetSize() == 0, "a new object's lists are empty");
    // Compares the addresses of neighbouring members, so a change in the class layout shows here.
    for (int i = 1; i < 7; ++i)
        Check(members[i - 1] < members[i], "the lists lie in member order");

    servers.FillAz();
    servers.FillCom();
    servers.FillEdu();
    servers.FillGov();
    servers.FillMil();
    servers.FillNet();
    servers.FillOrg();
    const int expected[] = {116, 1, 25, 2, 16, 50, 20};
    for (int i = 0; i < 7; ++i)
        Check(members[i]->GetSize() == expected[i], "each list holds its group's count");
    Check(std::strcmp(servers.m_arMil[0].GetString(), "whois.nic.mil") == 0, "the mil list starts with its registry");

    // Com was filled too and must keep its 20 entries.
    servers.EmptyAz();
    Check(servers.m_arAz.GetSize() == 0 && servers.m_arCom.GetSize() == 20, "EmptyAz empties only its list");
    // The exit status carries the result to whatever runs the program.
    return failures == 0 ? 0 : 1;
}
