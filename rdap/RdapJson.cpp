/*
 * Accepts a parse only when it is complete and rooted in an object.
 */
#include "rdap/RdapJson.h"

bool IsRdapJson(const JsonParse& answer)
{
    return answer.complete && answer.hasRoot && answer.root.type == JsonValue::Type::Object;
}

bool IsRdapJson(const std::string& body) { return IsRdapJson(ParseJson(body)); }
