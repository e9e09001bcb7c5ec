#pragma once

#include "platform/core/Types.h"
#include "rdap/JsonTree.h"
#include "rdap/RdapApi.h"
#include "rdap/RdapQuery.h"

#include <cstddef>
#include <functional>
#include <string>

// What one RDAP request gave: the answer, or the words that tell why there
// is none.
struct RdapReply {
    bool answered = false;
    std::string body;          // the RDAP JSON answer, when answered
    JsonParse answer;          // the body parsed, once, for all who read it
    std::string failure;       // a text for a box, when not answered
    std::size_t received = 0;  // bytes of the response bodies, redirects' too
};

// RDAP requests over HTTPS under one deadline, the way the timeout socket
// keeps one: a thread timer started by SetTimeOut whose firing cancels the
// waiting request, one budget for every request until KillTimeOut. Requests
// go over HTTPS only and follow at most 5 redirects, never to http; an
// answer is at most 1 MiB of RDAP JSON. A URL a server hands over (a
// redirect, a link) is not asked when it carries user-info or when its host
// is an IP address or at an internal address; the base URL is asked as it
// stands.
class RDAP_API RdapClient {
public:
    // Starts the deadline timer; returns its identifier, 0 when none was made.
    UINT SetTimeOut(UINT uTimeOut);
    // Stops the deadline timer; 0 when it was not running.
    BOOL KillTimeOut();

    // GET {baseUrl}{query.path}, baseUrl ending in "/".
    RdapReply LookUp(const std::string& baseUrl, const RdapQuery& query);
    // GET of an answer's link (the registrar's), within what is left of the deadline.
    RdapReply Follow(const std::string& url);
    // Work the caller runs once, on its own thread, as soon as its next
    // request is on its way, so that the work and the request overlap; none
    // when no request goes out. Set anew, it replaces work not yet run.
    void WhileAsking(std::function<void()> work);

    UINT m_nTimerID = 0;

private:
    // subject: what a 404 says was not found, "" for a followed link.
    RdapReply Get(const std::string& url, const std::string& subject, bool handedOver);
    // Runs the work given to WhileAsking, if any is still waiting, then
    // tells whether the deadline passed.
    bool WorkThenDeadlinePassed();
    bool DeadlinePassed();

    std::function<void()> m_whileAsking;
};
