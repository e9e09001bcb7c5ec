#pragma once

#include "rdap/RdapApi.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A JSON value as the answer wrote it: object members in their order with
// every duplicate key kept, numbers in their own spelling. Containers hold
// their items as members without keys.
struct RDAP_API JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };

    Type type = Type::Null;
    std::string text;  // a scalar's text: the string, the number as written, "true", "false" or "null"
    std::vector<JsonMember> members;
    // Set by the one who shows the value (a scalar) or takes it as the shape
    // it expected (a container), so what nobody took can be shown at the end.
    mutable bool shown = false;

    bool IsScalar() const { return type != Type::Array && type != Type::Object; }
    bool IsContainer() const { return !IsScalar(); }
    // The first member of an object with the key, or null.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// What a text gave as JSON. An answer that breaks off or goes wrong keeps all
// it held up to the fault; the rest is the text from the token at fault on.
// Containers nested deeper than a bound hand their members to the container
// at the bound, so nothing recurses without a bound and nothing is lost.
struct JsonParse {
    bool hasRoot = false;
    JsonValue root;
    bool complete = false;  // the whole text was one JSON value
    std::string rest;       // the text not read as JSON, empty when complete
};

constexpr int kJsonDepthBound = 48;

// Parses the text. Bytes that are no UTF-8 count as Latin-1, control
// characters inside strings as their escapes and the escape of a lone
// surrogate as U+FFFD, as answers in the wild need; a UTF-8 byte order mark
// is skipped. Every number keeps its spelling, "-0" and those beyond the
// range of a double included.
RDAP_API JsonParse ParseJson(std::string_view text);
