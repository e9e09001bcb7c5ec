#pragma once

#include "rdap/RdapApi.h"

#include <string>

// An RDAP JSON answer as lines a person reads, like a WHOIS reply: UTF-8,
// each line ending in CR LF. Never fails: what cannot be parsed shows as far
// as it can be, and every scalar of the answer appears somewhere. Server text
// comes as it is, but for its line breaks, which start lines of their own, and
// NUL, which shows as U+FFFD. The text stays within 4 MiB.
RDAP_API std::string RenderRdapAnswer(const std::string& body);

// True when the body is a JSON object, the only shape an RDAP answer has.
RDAP_API bool IsRdapJson(const std::string& body);

// The URL of the registrar's RDAP answer that a domain answer links to (a
// link with rel "related" and type application/rdap+json, in the domain's
// links or else the registrar entity's, an HTTPS one first), or "".
RDAP_API std::string RegistrarLink(const std::string& body);
