#include "rdap/RdapRender.h"

#include "rdap/JsonTree.h"

bool IsRdapJson(const std::string& body)
{
    const JsonParse parse = ParseJson(body);
    return parse.complete && parse.root.type == JsonValue::Type::Object;
}

std::string RdapErrorTitle(const std::string& body)
{
    const JsonParse parse = ParseJson(body);
    if (const JsonValue* title = parse.root.Find("title"); title && title->type == JsonValue::Type::String) {
        return title->text;
    }
    const JsonValue* description = parse.root.Find("description");
    if (description && description->type == JsonValue::Type::Array && !description->members.empty() &&
        description->members.front().value.type == JsonValue::Type::String) {
        return description->members.front().value.text;
    }
    return {};
}
