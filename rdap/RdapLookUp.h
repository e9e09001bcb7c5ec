#pragma once

#include "rdap/RdapApi.h"
#include "rdap/RdapClient.h"
#include "rdap/RdapQuery.h"

#include <cstddef>
#include <string>

// What a look-up tells the window while it runs.
class RDAP_API RdapProgress {
public:
    virtual ~RdapProgress() = default;
    // The look-up is about to ask the host: the service, then the registrar's.
    virtual void Asking(const std::string& host) = 0;
};

// What a look-up has for the window: the text for the view and the bytes of
// the answers, or, when not answered, the words for a box.
struct RdapOutcome {
    bool answered = false;
    std::string text;
    std::size_t received = 0;
};

// The query at the service's base URL and, for a domain whose answer links to
// its registrar's RDAP, the registrar's answer below it, all within the
// client's deadline. The registry's answer stands whatever the registrar
// does. service is what the progress calls the service.
RDAP_API RdapOutcome LookUpWithRegistrar(RdapClient& client, const std::string& baseUrl, const RdapQuery& query,
                                         const std::string& service, RdapProgress& progress);
