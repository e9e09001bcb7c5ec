/*
 * Fills and clears the seven public host lists of CServers. The Fill methods copy a group's hosts
 * from the generated directory through AppendHosts, and the Empty methods go through EmptyList. A
 * new object starts without hosts, and filling a list twice without emptying it in between repeats
 * its entries.
 */
#include "servers/Servers.h"

#include "servers/DirectoryTable.h"

namespace {

void AppendHosts(CStringArray& list, DirectoryList group)
{
    // Setting the element at index GetSize() grows the array by one, so entries already there stay
    // in front.
    for (const char* host : DirectoryHosts(group))
        list.SetAtGrow(list.GetSize(), host);
}

// The -1 leaves the growth step alone, whereas InitArrays passes 1 to set it.
void EmptyList(CStringArray& list) { list.SetSize(0, -1); }

}  // namespace

CServers::CServers() = default;

CServers::~CServers() = default;

void CServers::InitArrays()
{
    m_arAz.SetSize(0, 1);
    m_arCom.SetSize(0, 1);
    m_arEdu.SetSize(0, 1);
    m_arGov.SetSize(0, 1);
    m_arMil.SetSize(0, 1);
    m_arNet.SetSize(0, 1);
    m_arOrg.SetSize(0, 1);
}

void CServers::FillAz() { AppendHosts(m_arAz, DirectoryList::Az); }
void CServers::FillCom() { AppendHosts(m_arCom, DirectoryList::Com); }
void CServers::FillEdu() { AppendHosts(m_arEdu, DirectoryList::Edu); }
void CServers::FillGov() { AppendHosts(m_arGov, DirectoryList::Gov); }
void CServers::FillMil() { AppendHosts(m_arMil, DirectoryList::Mil); }
void CServers::FillNet() { AppendHosts(m_arNet, DirectoryList::Net); }
void CServers::FillOrg() { AppendHosts(m_arOrg, DirectoryList::Org); }

void CServers::EmptyAz() { EmptyList(m_arAz); }
void CServers::EmptyCom() { EmptyList(m_arCom); }
void CServers::EmptyEdu() { EmptyList(m_arEdu); }
void CServers::EmptyGov() { EmptyList(m_arGov); }
void CServers::EmptyMil() { EmptyList(m_arMil); }
void CServers::EmptyNet() { EmptyList(m_arNet); }
void CServers::EmptyOrg() { EmptyList(m_arOrg); }
