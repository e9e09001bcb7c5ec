#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RenderedRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading an answer's members as the renderer expects them, forgiving of the
// wrong types that answers in the wild bring. What a reader takes is marked
// as shown; what nobody takes is shown at the end of its object.

// A scalar's text, now shown. Nothing for a container (left for the end)
// or for null, which stands for an absent member and counts as shown.
std::optional<std::string_view> TakeText(const JsonValue* value);

// The items of what should be an array: its items; a lone value stands for
// a one-item array and null for an empty one.
std::vector<const JsonValue*> TakeItems(const JsonValue* value);

// The items of every member with the key, duplicates included, in order.
std::vector<const JsonValue*> TakeAllItems(const JsonValue& object, std::string_view key);

// The items of every member with the key that are objects, in order; the
// other items are left for the end.
std::vector<const JsonValue*> TakeAllObjects(const JsonValue& object, std::string_view key);

// The value's text when it is a string, not taking it.
std::optional<std::string_view> PeekString(const JsonValue* value);

// Whether the value and everything in it has been shown.
bool FullyShown(const JsonValue& value);

// The value and everything in it marked as shown, or as not shown.
void MarkShown(const JsonValue& value, bool shown = true);

// Every member of the object not yet shown, as "key: value" lines (an object
// under a "key:" line, one level deeper, an entity with a jCard as an
// entity; an array as one line per item). Empty strings show as nothing.
void ShowRest(const JsonValue& object, RenderedRecord& out, int level);

// The value with what of it is not yet shown, under the label.
void ShowUnshown(std::string_view label, const JsonValue& value, RenderedRecord& out, int level);

// Whether the entity lists the role among its "roles", not taking them.
bool HasRole(const JsonValue& entity, std::string_view role);

// Adds the item to a list written "a, b, c".
void AppendListed(std::string& list, std::string_view item);

// "registration" as a label: "Registration".
std::string Capitalised(std::string_view text);
