#pragma once

#include "platform/core/CStringArray.h"
#include "servers/DalvocApi.h"

// The built-in directory of WHOIS servers: one list of host names per server
// group. The program reads the lists in place, so the member order and types
// are part of the library's interface.
class DALVOC_API CServers {
public:
    CServers();
    virtual ~CServers();
    CServers(const CServers&) = delete;
    CServers& operator=(const CServers&) = delete;

    // Empties every list, releases its storage and sets its growth step to 1.
    void InitArrays();

    // Each Fill appends its group's host names to the end of its list, in the
    // directory's order, without clearing the list first.
    void FillAz();
    void FillCom();
    void FillEdu();
    void FillGov();
    void FillMil();
    void FillNet();
    void FillOrg();

    // Each Empty removes every entry of its list and releases the storage;
    // the growth step stays as it was.
    void EmptyAz();
    void EmptyCom();
    void EmptyEdu();
    void EmptyGov();
    void EmptyMil();
    void EmptyNet();
    void EmptyOrg();

    CStringArray m_arAz;   // country-code group ".ac - .za"
    CStringArray m_arOrg;  // ".org"
    CStringArray m_arNet;  // ".net"
    CStringArray m_arMil;  // ".mil"
    CStringArray m_arGov;  // ".gov"
    CStringArray m_arEdu;  // ".edu"
    CStringArray m_arCom;  // ".com"
};
