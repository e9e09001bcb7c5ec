/*
 * Readers hand out values of a parsed answer tree, and a fallback writer prints whatever they left
 * over. The two halves meet only in the shown flag on the tree's nodes, which is set even through
 * const references. A renderer has to take the members it knows before it calls ShowRest on the
 * object, or they are printed a second time. ShowRest and ShowUnshown call each other to walk down
 * the tree. The pointers and views returned point into the tree and live no longer than it does.
 */
#include "rdap/AnswerParts.h"

#include "platform/core/AsciiCase.h"
#include "rdap/RenderParts.h"

#include <algorithm>

namespace {

// Whether the object carries a jCard, ["vcard", [...]].
bool HoldsVCard(const JsonValue& object)
{
    const JsonValue* card = object.Find("vcardArray");
    // Only peeked at, so the card is still unshown when RenderObject gets the entity.
    return card != nullptr && card->type == JsonValue::Type::Array && card->members.size() >= 2 &&
           PeekString(&card->members[0].value) == "vcard";
}

// Adds what TakeItems gives for the value to items: TakeAllItems so makes no
// list of its own for each member it takes (a 386 KB answer's render 23.5
// million instructions to 22.1 million under callgrind).
void TakeItemsInto(const JsonValue* value, std::vector<const JsonValue*>& items)
{
    if (value == nullptr) {
        return;
    }
    if (value->type == JsonValue::Type::Null) {
        value->shown = true;
    } else if (value->type == JsonValue::Type::Array) {
        // This flags the array alone, not its items: FullyShown reads the flag of an empty array
        // but judges a filled one by its items.
        value->shown = true;
        for (const JsonMember& item : value->members) {
            items.push_back(&item.value);
        }
    } else {
        // A lone value goes out unflagged; whoever reads its text or members marks it.
        items.push_back(value);
    }
}

}  // namespace

std::optional<std::string_view> TakeText(const JsonValue* value)
{
    if (value == nullptr || value->IsContainer()) {
        return std::nullopt;
    }
    // Set before the null check, so that a null counts as dealt with and ShowRest does not print
    // it.
    value->shown = true;
    if (value->type == JsonValue::Type::Null) {
        return std::nullopt;
    }
    return value->text;
}

std::vector<const JsonValue*> TakeItems(const JsonValue* value)
{
    std::vector<const JsonValue*> items;
    TakeItemsInto(value, items);
    return items;
}

std::vector<const JsonValue*> TakeAllItems(const JsonValue& object, std::string_view key)
{
    std::vector<const JsonValue*> items;
    for (const JsonMember& member : object.members) {
        if (member.key == key) {
            TakeItemsInto(&member.value, items);
        }
    }
    return items;
}

std::vector<const JsonValue*> TakeAllObjects(const JsonValue& object, std::string_view key)
{
    std::vector<const JsonValue*> objects = TakeAllItems(object, key);
    // The items dropped here keep their flag unset: of [{"a": 1}, "x"] the object is returned and
    // "x" is left for ShowRest.
    std::erase_if(objects, [](const JsonValue* item) { return item->type != JsonValue::Type::Object; });
    return objects;
}

std::optional<std::string_view> PeekString(const JsonValue* value)
{
    if (value == nullptr || value->type != JsonValue::Type::String) {
        return std::nullopt;
    }
    return value->text;
}

bool FullyShown(const JsonValue& value)
{
    // A filled container's own flag is ignored, since TakeItems sets it before the items are read:
    // with one of two items read, the array is still not fully shown.
    if (value.IsScalar() || value.members.empty()) {
        return value.shown;
    }
    return std::all_of(value.members.begin(), value.members.end(),
                       [](const JsonMember& member) { return FullyShown(member.value); });
}

void MarkShown(const JsonValue& value, bool shown)
{
    value.shown = shown;
    for (const JsonMember& member : value.members) {
        MarkShown(member.value, shown);
    }
}

void ShowRest(const JsonValue& object, RenderedRecord& out, int level)
{
    object.shown = true;
    for (const JsonMember& member : object.members) {
        if (!FullyShown(member.value)) {
            ShowUnshown(member.key, member.value, out, level);
        }
    }
}

void ShowUnshown(std::string_view label, const JsonValue& value, RenderedRecord& out, int level)
{
    if (value.IsScalar()) {
        if (!value.shown && !(value.type == JsonValue::Type::String && value.text.empty())) {
            out.Line(level, label, value.text);
        }
    } else if (value.type == JsonValue::Type::Object && HoldsVCard(value)) {
        // A contact inside a member no renderer knows, as in history records.
        if (!label.empty()) {
            out.Heading(level, label);
        }
        RenderObject(RdapClass::Entity, value, out, label.empty() ? level : level + 1);
    } else if (value.members.empty()) {
        if (!value.shown) {
            out.Line(level, label, value.type == JsonValue::Type::Array ? "[]" : "{}");
        }
    } else if (value.type == JsonValue::Type::Array) {
        for (const JsonMember& item : value.members) {
            if (!FullyShown(item.value)) {
                // Items repeat the label at the same level, nested arrays included: "a": ["x",
                // ["y"]] gives the lines "a: x" and "a: y".
                ShowUnshown(label, item.value, out, level);
            }
        }
    } else {
        if (!label.empty()) {
            out.Heading(level, label);
        }
        // One level deeper only when a heading was written above; without a label the members stay
        // at the caller's level.
        ShowRest(value, out, label.empty() ? level : level + 1);
    }
    // Flagged even when nothing was printed, as for an empty string, so that a second pass finds
    // nothing left.
    value.shown = true;
}

void AppendListed(std::string& list, std::string_view item)
{
    if (!list.empty()) {
        list += ", ";
    }
    list += item;
}

std::string Capitalised(std::string_view text)
{
    std::string label(text);
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') {
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    }
    return label;
}

bool HasRole(const JsonValue& entity, std::string_view role)
{
    const JsonValue* roles = entity.type == JsonValue::Type::Object ? entity.Find("roles") : nullptr;
    return roles != nullptr && std::any_of(roles->members.begin(), roles->members.end(), [role](const JsonMember& r) {
               return r.value.type == JsonValue::Type::String && SameIgnoringAsciiCase(r.value.text, role);
           });
}
