#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RenderedRecord.h"

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The renderers of an answer's parts, each writing its lines at a level.

// The RDAP object classes, as objectClassName names them.
enum class RdapClass { Domain, Nameserver, Entity, IpNetwork, Autnum, Error, Other };

// An object's class: the one its objectClassName names, else what its
// members say it is.
RdapClass ClassOf(const JsonValue& object);

// A whole object of the class, with its nested objects, and last what of it
// no renderer took.
void RenderObject(RdapClass kind, const JsonValue& object, RenderedRecord& out, int level);

// The summary of an answer of the class: labelled lines of what a person
// looks for first, each only when the answer has its value, then a blank
// line; nothing for a class without one. Given the registry's answer, the
// registrar's names both expiries where they differ. Takes nothing.
void RenderSummary(RdapClass kind, const JsonValue& answer, const JsonValue* registry,
                   std::chrono::system_clock::time_point now, RenderedRecord& out);

// The fewest prefixes that hold the range from the start address to the
// end address, as text ("192.0.2.0/24"); none for what is no range.
std::vector<std::string> RangePrefixes(std::string_view start, std::string_view end);

// A member's key and the label its value shows under.
struct Field {
    const char* key;
    const char* label;
};

// The first member with each key as "label: value", where it is a scalar.
void RenderFields(const JsonValue& object, std::initializer_list<Field> fields, RenderedRecord& out, int level);

// Every scalar item of every member with the key, one "label: value" line each.
void RenderScalars(const JsonValue& object, const char* key, const char* label, RenderedRecord& out, int level);

// Members every class may have: the object's own "handle" and "status", its
// "events", "publicIds", "entities"; then "remarks", "links", "port43",
// "lang", RFC 9537 "redacted", "notices" and "rdapConformance", then the rest.
// The answer's own "redacted" and "rdapConformance" go to the closing block.
void RenderHandle(const JsonValue& object, RenderedRecord& out, int level);
void RenderStatus(const JsonValue& object, RenderedRecord& out, int level);
void RenderEvents(const JsonValue& object, const char* key, RenderedRecord& out, int level);
void RenderPublicIds(const JsonValue& object, RenderedRecord& out, int level);
void RenderEntities(const JsonValue& object, RenderedRecord& out, int level);
// Links; a "self" link goes to the closing block.
void RenderLinks(const JsonValue& object, RenderedRecord& out, int level);
// The answer's own self links, first in the closing block.
void RenderAnswerSelfLinks(const JsonValue& answer, RenderedRecord& out);
void RenderTail(const JsonValue& object, RenderedRecord& out, int level);

// An entity's jCard lines. The name it gives back is the first "fn", for the
// entity's heading; that property is then left out of the lines.
std::optional<std::string> TakeVCardName(const JsonValue& entity);
// The label of a jCard property: "Name" for "fn".
std::string VCardLabel(std::string_view property);
void RenderVCard(const JsonValue& entity, RenderedRecord& out, int level);
