/*
 * Keeps what the renderers share while an answer is written: its redaction notes, which entities
 * are its own, and which were already shown in full. The constructor gathers the first two from
 * the answer, while RepeatedEntity fills the third as rendering goes on. The record holds pointers
 * and views into the answer's tree, so the tree must outlive it.
 */
#include "rdap/RenderedRecord.h"

#include "rdap/AnswerParts.h"

#include <algorithm>

namespace {

// Declared ahead because SameMember and SameJson call each other to go down the tree.
bool SameJson(const JsonValue& one, const JsonValue& other);

bool SameMember(const JsonMember& one, const JsonMember& other)
{
    return one.key == other.key && SameJson(one.value, other.value);
}

bool SameJson(const JsonValue& one, const JsonValue& other)
{
    // Members must match in order as well as in content.
    return one.type == other.type && one.text == other.text &&
           std::equal(one.members.begin(), one.members.end(), other.members.begin(), other.members.end(), SameMember);
}

// The same entity but for its roles, which the line that refers back to it
// shows.
bool SameEntity(const JsonValue& one, const JsonValue& other)
{
    // Roles are left out at this level only; those of nested entities still have to match.
    const auto notRoles = [](const JsonMember& member) { return member.key != "roles"; };
    std::vector<const JsonMember*> ones;
    std::vector<const JsonMember*> others;
    for (const JsonMember& member : one.members) {
        if (notRoles(member)) {
            ones.push_back(&member);
        }
    }
    for (const JsonMember& member : other.members) {
        if (notRoles(member)) {
            others.push_back(&member);
        }
    }
    return std::equal(ones.begin(), ones.end(), others.begin(), others.end(),
                      [](const JsonMember* a, const JsonMember* b) { return SameMember(*a, *b); });
}

}  // namespace

RenderedRecord::RenderedRecord(std::size_t limit, const JsonValue& answer)
    : RenderedText(limit), m_answer(answer), m_redactions(RedactionNotes(answer))
{
    SetEndHeading("About this answer");
    for (const JsonMember& member : answer.members) {
        if (member.key != "entities") {
            continue;
        }
        // The member's value goes in as well as its items, so a single entity given without an
        // array is recognised too.
        m_answersEntities.insert(&member.value);
        if (member.value.type == JsonValue::Type::Array) {
            for (const JsonMember& item : member.value.members) {
                m_answersEntities.insert(&item.value);
            }
        }
    }
}

const JsonValue* RenderedRecord::RepeatedEntity(const JsonValue& entity)
{
    const auto handle = PeekString(entity.Find("handle"));
    // Without a handle there is nothing to look it up by, so such an entity is never treated as a
    // repeat.
    if (!handle || handle->empty()) {
        return nullptr;
    }
    const auto [first, last] = m_entities.equal_range(*handle);
    for (auto shown = first; shown != last; ++shown) {
        if (SameEntity(*shown->second, entity)) {
            return shown->second;
        }
    }
    // Answers repeat an entity as it is; a few kept versions of one handle
    // find those, and the comparisons stay linear in the answer's size.
    constexpr std::ptrdiff_t kVersionsKept = 4;
    // With four versions kept, a fifth that differs is not stored and returns null each time, so
    // it is shown in full again.
    if (std::distance(first, last) < kVersionsKept) {
        m_entities.emplace(*handle, &entity);
    }
    return nullptr;
}
