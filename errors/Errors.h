#pragma once

#include "errors/MibranApi.h"
#include "platform/core/CString.h"

// Turns the socket error code of a failed network step into a one-line
// message and a longer explanation. The program reads m_strMessage in place,
// so the member order and types are part of the library's interface.
class MIBRAN_API CErrors {
public:
    // Both texts start empty and the code starts at 0 (no error).
    CErrors();
    CErrors(const CErrors& other);
    CErrors& operator=(const CErrors& other);
    virtual ~CErrors();

    // m_nError := the calling thread's last socket error. Nothing else changes.
    void GetError();
    // Sets both texts to the catalog's entry for m_nError. A code outside the
    // catalog leaves both texts as they were.
    void SetMessageString();

    CString m_strExplanation;  // several short lines joined by CR LF, one line, or empty
    CString m_strMessage;      // the one-line message the main window shows
    int m_nError;              // Windows Sockets numbering: 0 for none, 10004 and up
};
