#pragma once

#include "rdap/JsonTree.h"
#include "rdap/RenderedText.h"

#include <string>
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
// write it: the answer's redactions.
class RenderedRecord : public RenderedText {
public:
    RenderedRecord(std::size_t limit, const JsonValue& answer);

    const std::vector<RedactionNote>& Redactions() const { return m_redactions; }

private:
    std::vector<RedactionNote> m_redactions;
};
