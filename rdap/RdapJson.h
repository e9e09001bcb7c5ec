#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RdapApi.h"

#include <string>

// True when the text is a JSON object, whole: the only shape an RDAP answer
// has. The client checks an answer by it before anybody renders it.
RDAP_API bool IsRdapJson(const JsonParse& answer);
RDAP_API bool IsRdapJson(const std::string& body);
