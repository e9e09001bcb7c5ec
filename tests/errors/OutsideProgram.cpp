// A program built outside the project against errors/Errors.h and linked with
// libmibran.so, used the way the query session uses it.
#include "errors/Errors.h"
#include "platform/core/SocketError.h"

#include <cstdio>
#include <cstring>

int main()
{
    CErrors errors;
    WSASetLastError(WSAEINTR);
    errors.GetError();
    errors.SetMessageString();
    const bool passed = errors.m_nError == WSAEINTR &&
                        std::strcmp(errors.m_strMessage.GetString(),
                                    "Interrupted function call - (User configured connection-timeout) .") == 0 &&
                        errors.m_strExplanation.IsEmpty();
    if (!passed)
        std::fprintf(stderr, "failed: code %d gave \"%s\"\n", errors.m_nError, errors.m_strMessage.GetString());
    return passed ? 0 : 1;
}
