/*
 * Takes a failed socket call's code to its texts in two steps: GetError must run before another
 * socket call can replace the thread's last error, and SetMessageString then looks up the stored
 * code.
 */
#include "errors/Errors.h"

#include "errors/ErrorCatalog.h"
#include "platform/core/SocketError.h"

CErrors::CErrors() : m_nError(0) {}

CErrors::CErrors(const CErrors& other) = default;

CErrors& CErrors::operator=(const CErrors& other) = default;

CErrors::~CErrors() = default;

void CErrors::GetError() { m_nError = WSAGetLastError(); }

void CErrors::SetMessageString()
{
    // No break is needed after a match, since each code occurs once in the catalog.
    for (const ErrorCatalogEntry& entry : ErrorCatalog()) {
        if (entry.nCode == m_nError) {
            m_strMessage = entry.pszMessage;
            m_strExplanation = entry.pszExplanation;
        }
    }
}
