#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RenderedText.h"

#include <initializer_list>
#include <optional>
#include <string>

// The renderers of an answer's parts, each writing its lines at a level.

// The RDAP object classes, as objectClassName names them.
enum class RdapClass { Domain, Nameserver, Entity, IpNetwork, Autnum, Error, Other };

// An object's class: the one its objectClassName names, else what its
// members say it is.
RdapClass ClassOf(const JsonValue& object);

// A whole object of the class, with its nested objects, and last what of it
// no renderer took.
void RenderObject(RdapClass kind, const JsonValue& object, RenderedText& out, int level);

// A member's key and the label its value shows under.
struct Field {
    const char* key;
    const char* label;
};

// The first member with each key as "label: value", where it is a scalar.
void RenderFields(const JsonValue& object, std::initializer_list<Field> fields, RenderedText& out, int level);

// Every scalar item of every member with the key, one "label: value" line each.
void RenderScalars(const JsonValue& object, const char* key, const char* label, RenderedText& out, int level);

// Members every class may have: the object's own "handle" and "status", its
// "events", "publicIds", "entities"; then "remarks", "links", "port43",
// "lang", RFC 9537 "redacted", "notices" and "rdapConformance", then the rest.
void RenderHandle(const JsonValue& object, RenderedText& out, int level);
void RenderStatus(const JsonValue& object, RenderedText& out, int level);
void RenderEvents(const JsonValue& object, const char* key, RenderedText& out, int level);
void RenderPublicIds(const JsonValue& object, RenderedText& out, int level);
void RenderEntities(const JsonValue& object, RenderedText& out, int level);
void RenderLinks(const JsonValue& object, RenderedText& out, int level);
void RenderTail(const JsonValue& object, RenderedText& out, int level);

// An entity's jCard lines. The name it gives back is the first "fn", for the
// entity's heading; that property is then left out of the lines.
std::optional<std::string> TakeVCardName(const JsonValue& entity);
void RenderVCard(const JsonValue& entity, RenderedText& out, int level);
