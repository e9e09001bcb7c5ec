#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RdapApi.h"

#include <string>

// Each reader comes in two forms: one that takes the body, and one that takes
// the body's parse, so an answer is parsed once for all of them. They give
// the same result in any order on one parse.

// An RDAP JSON answer as lines a person reads, like a WHOIS reply: UTF-8,
// each line ending in CR LF. For a domain, an IP network, an autnum, an
// entity or a name server, a short summary comes first (dates in UTC with
// their distance from today), then a blank line and the record; what says
// how the answer came (self links, conformance, redactions) closes it under
// "About this answer". Never fails: what cannot be parsed shows as far as it
// can be, and every scalar of the answer appears somewhere. Server text comes
// as it is, but for its line breaks, which start lines of their own, and NUL,
// which shows as U+FFFD. The text stays within 4 MiB.
RDAP_API std::string RenderRdapAnswer(const std::string& body);
RDAP_API std::string RenderRdapAnswer(const JsonParse& answer);

// The registrar's answer that follows the registry's, rendered the same way;
// its summary names both expiries with their sources where they differ.
RDAP_API std::string RenderRegistrarAnswer(const JsonParse& registrar, const JsonParse& registry);

// The URL of the registrar's RDAP answer that a domain answer links to (a
// link with rel "related" and type application/rdap+json, in the domain's
// links or else the registrar entity's, an HTTPS one first), or "".
RDAP_API std::string RegistrarLink(const std::string& body);
RDAP_API std::string RegistrarLink(const JsonParse& answer);
