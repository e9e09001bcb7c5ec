#include "rdap/RenderedRecord.h"

#include "rdap/AnswerParts.h"

#include <algorithm>

namespace {

bool SameJson(const JsonValue& one, const JsonValue& other);

bool SameMember(const JsonMember& one, const JsonMember& other)
{
    return one.key == other.key && SameJson(one.value, other.value);
}

bool SameJson(const JsonValue& one, const JsonValue& other)
{
    return one.type == other.type && one.text == other.text &&
           std::equal(one.members.begin(), one.members.end(), other.members.begin(), other.members.end(), SameMember);
}

// The same entity but for its roles, which the line that refers back to it
// shows.
bool SameEntity(const JsonValue& one, const JsonValue& other)
{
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
}

bool RenderedRecord::IsAnswersEntity(const JsonValue& entity) const
{
    return std::any_of(m_answer.members.begin(), m_answer.members.end(), [&entity](const JsonMember& member) {
        return member.key == "entities" &&
               (&member.value == &entity ||
                std::any_of(member.value.members.begin(), member.value.members.end(),
                            [&entity](const JsonMember& item) { return &item.value == &entity; }));
    });
}

const JsonValue* RenderedRecord::RepeatedEntity(const JsonValue& entity)
{
    const auto handle = PeekString(entity.Find("handle"));
    if (!handle || handle->empty()) {
        return nullptr;
    }
    for (const JsonValue* shown : m_entities) {
        if (PeekString(shown->Find("handle")) == handle && SameEntity(*shown, entity)) {
            return shown;
        }
    }
    m_entities.push_back(&entity);
    return nullptr;
}
