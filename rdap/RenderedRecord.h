#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RenderedText.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A redaction (RFC 9537) whose JSONPath names a member of the answer's
// entities by their role: "$.entities[?(@.roles[0]=='registrant')]" and
// then ".vcardArray[1][?(@[0]=='fn')]" for the jCard's "fn" property or
// ".handle" for a member.
struct RedactionNote {
    std::string role;
    std::string property;  // the jCard property, or "" when a member is named
    std::string member;    // the member, or "" when a jCard property is named
    std::string reason;    // why, as the server says it, or ""

    // "redacted" or "redacted (Server policy)".
    std::string Text() const { return reason.empty() ? "redacted" : "redacted (" + reason + ")"; }
};

// The redactions of the answer's "redacted" list that name such a member,
// not taking the list.
std::vector<RedactionNote> RedactionNotes(const JsonValue& answer);

// The text of an answer's record and what its renderers share while they
// write it: the answer itself, the entities shown in full so far, and the
// redactions to show beside their members. What says how the answer came
// rather than what it holds (its self links, conformance, redactions) goes
// to a closing block, "About this answer".
class RenderedRecord : public RenderedText {
public:
    RenderedRecord(std::size_t limit, const JsonValue& answer);

    bool IsAnswer(const JsonValue& object) const { return &object == &m_answer; }
    // Whether the entity is one of the answer's own "entities".
    bool IsAnswersEntity(const JsonValue& entity) const { return m_answersEntities.contains(&entity); }
    const std::vector<RedactionNote>& Redactions() const { return m_redactions; }

    // The entity shown in full before that this one repeats (the same
    // handle and members, its roles aside), or null, in which case this one
    // counts as shown in full from now on.
    const JsonValue* RepeatedEntity(const JsonValue& entity);

    // While on, lines go to the closing block, one level below its heading.
    void WriteToAbout(bool on) { WriteToEnd(on); }

private:
    const JsonValue& m_answer;
    std::vector<RedactionNote> m_redactions;
    std::unordered_set<const JsonValue*> m_answersEntities;
    // The entities shown in full, by handle.
    std::unordered_multimap<std::string_view, const JsonValue*> m_entities;
};
