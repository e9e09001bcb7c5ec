/*
 * Turns the answer's RFC 9537 "redacted" list into notes that tie a role to the jCard property or
 * member withheld, with the reason given. RedactionNotes goes through the list and hands each path
 * to NoteOfPath, which consumes it from the front with Quoted and accepts just a few exact shapes.
 * A redaction whose paths all have another shape leaves no note.
 */
#include "rdap/AnswerParts.h"
#include "rdap/RenderedRecord.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The text between the start and the next quote after it, with the path
// after that quote, if the path begins with the start.
std::optional<std::string_view> Quoted(std::string_view& path, std::string_view start)
{
    if (!path.starts_with(start)) {
        return std::nullopt;
    }
    path.remove_prefix(start.size());
    const std::size_t end = path.find('\'');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view quoted = path.substr(0, end);
    path.remove_prefix(end + 1);
    return quoted;
}

bool IsMemberName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The entity's role and its member or jCard property that the path names.
std::optional<RedactionNote> NoteOfPath(std::string_view path)
{
    // For "$.entities[?(@.roles[0]=='registrant')].vcardArray[1][?(@[0]=='email')][3]" the role is
    // "registrant", the property is "email", and ")][3]" is what remains for the check on the
    // ending.
    RedactionNote note;
    const auto role = Quoted(path, "$.entities[?(@.roles[0]=='");
    if (!role) {
        return std::nullopt;
    }
    note.role = *role;
    if (!path.starts_with(")]")) {
        return std::nullopt;
    }
    path.remove_prefix(2);
    if (const auto property = Quoted(path, ".vcardArray[1][?(@[0]=='")) {
        // The path must end at the property or at its value, index 3; one that goes on to a
        // parameter gives no note.
        if (path != ")]" && path != ")][3]") {
            return std::nullopt;
        }
        note.property = *property;
        return note;
    }
    // One plain name must be all that is left, so ".handle" passes and ".remarks[0]" does not.
    if (!path.starts_with('.') || !IsMemberName(path.substr(1))) {
        return std::nullopt;
    }
    note.member = path.substr(1);
    return note;
}

// The reason as one phrase: its type, else its description.
std::string ReasonOf(const JsonValue* reason)
{
    if (const auto text = PeekString(reason)) {
        return std::string(*text);
    }
    if (reason == nullptr || reason->type != JsonValue::Type::Object) {
        return {};
    }
    if (const auto type = PeekString(reason->Find("type")); type && !type->empty()) {
        return std::string(*type);
    }
    return std::string(PeekString(reason->Find("description")).value_or(""));
}

}  // namespace

std::vector<RedactionNote> RedactionNotes(const JsonValue& answer)
{
    std::vector<RedactionNote> notes;
    const JsonValue* list = answer.Find("redacted");
    if (list == nullptr || list->type != JsonValue::Type::Array) {
        return notes;
    }
    for (const JsonMember& redaction : list->members) {
        // The first path that gives a note wins, so a redaction with several usable paths is noted
        // once.
        for (const char* key : {"prePath", "postPath", "replacementPath"}) {
            const auto path = PeekString(redaction.value.Find(key));
            if (auto note = path ? NoteOfPath(*path) : std::nullopt) {
                note->reason = ReasonOf(redaction.value.Find("reason"));
                notes.push_back(std::move(*note));
                break;
            }
        }
    }
    return notes;
}
