/*
 * Writes an entity's jCard as labelled lines, marking the parts it uses in the tree's shown flags
 * so that they are not written twice. Properties picks out the usable properties, and
 * RenderProperty builds each line from LabelOf, Qualifiers and Values, then gives what is left to
 * ShowRest. TakeVCardName has to run before RenderVCard if the name is to stand in the heading,
 * because RenderVCard skips only what is already fully shown.
 */
#include "rdap/AnswerParts.h"

#include "platform/core/AsciiCase.h"
#include "rdap/RenderParts.h"

#include <algorithm>
#include <vector>

namespace {

// The properties of the entity's jCard, ["vcard", [property...]], the jCard's
// own syntax taken as shown; none when the member has another shape.
std::vector<const JsonValue*> Properties(const JsonValue& entity)
{
    std::vector<const JsonValue*> properties;
    const JsonValue* card = entity.Find("vcardArray");
    if (card == nullptr || card->type != JsonValue::Type::Array || card->members.size() < 2 ||
        PeekString(&card->members[0].value) != "vcard" || card->members[1].value.type != JsonValue::Type::Array) {
        return properties;
    }
    card->shown = true;
    card->members[0].value.shown = true;
    card->members[1].value.shown = true;
    for (const JsonMember& property : card->members[1].value.members) {
        const auto& parts = property.value.members;
        // The functions below index the name, the parameters and the type without checking, so
        // this test for three parts and a name guards them all. A property that fails it is left
        // unmarked here.
        if (property.value.type == JsonValue::Type::Array && parts.size() >= 3 && PeekString(&parts[0].value)) {
            properties.push_back(&property.value);
        }
    }
    return properties;
}

std::string_view NameOf(const JsonValue& property) { return property.members[0].value.text; }

// Every scalar of the values (the members after the type), joined by
// ", " with the empty ones left out: ["", "", "Main St. 1", "Town"] as
// "Main St. 1, Town".
void JoinValues(const JsonValue& value, std::string& joined)
{
    if (value.IsScalar()) {
        if (const auto text = TakeText(&value); text && !text->empty()) {
            AppendListed(joined, *text);
        }
        return;
    }
    value.shown = true;
    for (const JsonMember& part : value.members) {
        JoinValues(part.value, joined);
    }
}

std::string Values(const JsonValue& property)
{
    std::string joined;
    // The values start at index 3 and there may be several, all joined into one text; a property
    // of just three parts gives "".
    for (std::size_t i = 3; i < property.members.size(); ++i) {
        JoinValues(property.members[i].value, joined);
    }
    return joined;
}

// The property's parameters as qualifiers: "(work, voice)" from its types,
// then "name value" for the others; an address's "label" is its text and
// not a qualifier.
std::string Qualifiers(const JsonValue& property, std::vector<std::string>& types)
{
    // Returns the joined text and also fills types, which LabelOf needs to tell a fax from a
    // phone. {"type": ["work", "voice"], "pref": "1"} gives "work, voice, pref 1". The "label" is
    // skipped without being marked, so that RenderProperty can still take it.
    const JsonValue& parameters = property.members[1].value;
    if (parameters.type != JsonValue::Type::Object) {
        return {};
    }
    parameters.shown = true;
    std::string qualifiers;
    for (const JsonMember& parameter : parameters.members) {
        if (parameter.key == "label") {
            continue;
        }
        std::string values;
        JoinValues(parameter.value, values);
        if (parameter.key == "type") {
            types.push_back(values);
        } else if (!values.empty()) {
            values = parameter.key + ' ' + values;
        }
        if (!values.empty()) {
            AppendListed(qualifiers, values);
        }
    }
    return qualifiers;
}

std::string LabelOf(std::string_view name, const std::vector<std::string>& types)
{
    const struct {
        const char* name;
        const char* label;
    } kLabels[] = {{"fn", "Name"},      {"n", "Name Parts"},  {"kind", "Kind"},         {"org", "Organization"},
                   {"title", "Title"},  {"role", "Role"},     {"adr", "Address"},       {"email", "Email"},
                   {"url", "URL"},      {"lang", "Language"}, {"geo", "Location"},      {"key", "Key"},
                   {"tz", "Time Zone"}, {"note", "Note"},     {"nickname", "Nickname"}, {"contact-uri", "Contact URI"}};
    if (SameIgnoringAsciiCase(name, "tel")) {
        // Each entry may hold several types joined into one text, such as "work, fax", so this
        // searches within it instead of comparing the whole.
        const bool fax = std::any_of(types.begin(), types.end(),
                                     [](const std::string& type) { return type.find("fax") != std::string::npos; });
        return fax ? "Fax" : "Phone";
    }
    for (const auto& known : kLabels) {
        if (SameIgnoringAsciiCase(name, known.name)) {
            return known.label;
        }
    }
    // A property without a label of its own shows under its jCard name, so it is not lost.
    return std::string(name);
}

void RenderProperty(const JsonValue& property, RenderedRecord& out, int level)
{
    property.shown = true;
    property.members[0].value.shown = true;
    if (PeekString(&property.members[2].value)) {
        property.members[2].value.shown = true;  // the value type, jCard syntax
    }
    const JsonValue& parameters = property.members[1].value;
    if (SameIgnoringAsciiCase(NameOf(property), "version") && parameters.members.empty()) {
        parameters.shown = true;
        // Called only for its marking of the value as shown; the text is not needed.
        Values(property);  // jCard syntax too: always "4.0"
        return;
    }
    std::vector<std::string> types;
    // This must come before LabelOf, as it fills the types that the label depends on.
    const std::string qualifiers = Qualifiers(property, types);
    std::string label = LabelOf(NameOf(property), types);
    if (!qualifiers.empty()) {
        label += " (" + qualifiers + ")";
    }
    const JsonValue* addressLabel = parameters.type == JsonValue::Type::Object ? parameters.Find("label") : nullptr;
    if (const auto text = TakeText(addressLabel)) {
        out.Line(level, label, *text);
    }
    // An empty value without qualifiers says nothing; a redaction may say
    // why it is empty.
    const std::string values = Values(property);
    // With an address label already written, empty structured parts add no second line, even if
    // there are qualifiers; parts with text still get their own line after it.
    if (!values.empty() || (addressLabel == nullptr && !qualifiers.empty())) {
        out.Line(level, label, values);
    }
    // This comes last, when all that was used is marked, so that only the remainder is written,
    // one level deeper.
    ShowRest(property, out, level + 1);
}

}  // namespace

// No types are given here, so "tel" is always "Phone".
std::string VCardLabel(std::string_view property) { return LabelOf(property, {}); }

std::optional<std::string> TakeVCardName(const JsonValue& entity)
{
    for (const JsonValue* property : Properties(entity)) {
        if (SameIgnoringAsciiCase(NameOf(*property), "fn") && property->members.size() >= 4) {
            std::string name = Values(*property);
            property->members[0].value.shown = true;
            property->members[2].value.shown = PeekString(&property->members[2].value).has_value();
            const JsonValue& parameters = property->members[1].value;
            // Only empty parameters are marked; those with content stay unmarked, so that taking
            // the name does not hide them.
            parameters.shown = parameters.type == JsonValue::Type::Object && parameters.members.empty();
            return name;
        }
    }
    return std::nullopt;
}

void RenderVCard(const JsonValue& entity, RenderedRecord& out, int level)
{
    for (const JsonValue* property : Properties(entity)) {
        if (!FullyShown(*property)) {
            RenderProperty(*property, out, level);
        }
    }
}
