/*
 * Writes the parts that RDAP objects of different classes share, such as links, notes, events,
 * public IDs, entities and redactions. A renderer picks the members it knows, puts them on
 * labelled lines of the RenderedRecord at the given level, and for a nested object then hands that
 * object to ShowRest. The shown flags on the JSON values are state that the renderers share, so
 * the order of calls matters: what one has marked, a later one can leave out. RenderTail closes an
 * object, and sends the answer's own conformance and redactions to the about part.
 */
#include "rdap/AnswerParts.h"

#include "platform/core/AsciiCase.h"
#include "rdap/RenderParts.h"

#include <algorithm>

namespace {

// Text shown or "" for none, for labels that go on without a value.
std::string TextOr(const JsonValue* value, std::string_view otherwise = {})
{
    const auto text = TakeText(value);
    return std::string(text ? *text : otherwise);
}

// Every scalar of the value, joined: "en, fr" from ["en", "fr"].
std::string JoinedItems(const JsonValue* value)
{
    std::string joined;
    for (const JsonValue* item : TakeItems(value)) {
        if (const auto text = TakeText(item)) {
            AppendListed(joined, *text);
        }
    }
    return joined;
}

// Every scalar item of every member with the key, joined.
std::string JoinedScalars(const JsonValue& object, std::string_view key)
{
    std::string joined;
    for (const JsonValue* item : TakeAllItems(object, key)) {
        if (const auto text = TakeText(item)) {
            AppendListed(joined, *text);
        }
    }
    return joined;
}

// Adds "name value" to the list that a link or a redaction shows in brackets. An empty value adds
// nothing, so an absent member leaves no bare name behind.
void AddQualifier(std::string& qualifiers, std::string_view name, std::string_view value)
{
    if (value.empty()) {
        return;
    }
    AppendListed(qualifiers, std::string(name) + ' ' + std::string(value));
}

// The href comes first and the other members follow in brackets: rel "related" and type
// "text/html" end the line in "(rel related, type text/html)". Members outside this list are left
// to ShowRest, one level deeper.
void RenderLink(const JsonValue& link, RenderedRecord& out, int level)
{
    const JsonValue* href = link.Find("href");
    std::string line = TextOr(href);
    std::string qualifiers;
    AddQualifier(qualifiers, "rel", TextOr(link.Find("rel")));
    AddQualifier(qualifiers, "type", TextOr(link.Find("type")));
    AddQualifier(qualifiers, "title", TextOr(link.Find("title")));
    AddQualifier(qualifiers, "hreflang", JoinedItems(link.Find("hreflang")));
    AddQualifier(qualifiers, "media", TextOr(link.Find("media")));
    // The context URL is most often the link itself or the answer's own
    // URL; said only when it is neither.
    const JsonValue* value = link.Find("value");
    if (PeekString(value) && PeekString(href) && *PeekString(value) == *PeekString(href)) {
        // Marked by hand because it gets no text of its own: the href on this line already says
        // the same.
        value->shown = true;
    } else if (value == nullptr || !value->shown) {
        // A value that has its mark already is left out; a missing one gives an empty text, which
        // AddQualifier drops.
        AddQualifier(qualifiers, "value", TextOr(value));
    }
    if (!qualifiers.empty()) {
        // Without an href the line starts at the bracket, with no space before it.
        line += (line.empty() ? "(" : " (") + qualifiers + ")";
    }
    out.Line(level, "Link", line);
    ShowRest(link, out, level + 1);
}

// Serves remarks and notices alike. The title's line is written even when there is no title, so
// that the type, description and links below it have a line to belong to.
void RenderNotes(const JsonValue& object, const char* key, const char* label, RenderedRecord& out, int level)
{
    for (const JsonValue* note : TakeAllObjects(object, key)) {
        out.Line(level, label, TextOr(note->Find("title")));
        RenderFields(*note, {{"type", "Type"}}, out, level + 1);
        for (const JsonValue* line : TakeItems(note->Find("description"))) {
            if (const auto text = TakeText(line)) {
                out.Text(level + 1, *text);
            }
        }
        RenderLinks(*note, out, level + 1);
        ShowRest(*note, out, level + 1);
    }
}

// An RFC 9537 name or reason: {"type": ...} or {"description": ...}.
std::string RedactionText(const JsonValue* value)
{
    if (value != nullptr && value->type == JsonValue::Type::Object) {
        // The object is marked here, as TextOr is called on its members only.
        value->shown = true;
        std::string text = TextOr(value->Find("type"));
        const std::string description = TextOr(value->Find("description"));
        // Type "Registrant Name" with description "Server policy" gives "Registrant Name (Server
        // policy)"; either one alone stands without brackets.
        return text.empty() ? description : description.empty() ? text : text + " (" + description + ")";
    }
    // A plain string in the object's place is taken as the text.
    return TextOr(value);
}

// Each redaction on one line: "Redacted: Registrant Name (method
// emptyValue, reason ..., path after $.entities[...], path language jsonpath)".
void RenderRedacted(const JsonValue& object, RenderedRecord& out, int level)
{
    for (const JsonValue* redaction : TakeAllObjects(object, "redacted")) {
        std::string line = RedactionText(redaction->Find("name"));
        std::string qualifiers;
        AddQualifier(qualifiers, "method", TextOr(redaction->Find("method")));
        AddQualifier(qualifiers, "reason", RedactionText(redaction->Find("reason")));
        AddQualifier(qualifiers, "path", TextOr(redaction->Find("prePath")));
        AddQualifier(qualifiers, "path after", TextOr(redaction->Find("postPath")));
        AddQualifier(qualifiers, "replacement path", TextOr(redaction->Find("replacementPath")));
        AddQualifier(qualifiers, "path language", TextOr(redaction->Find("pathLang")));
        if (!qualifiers.empty()) {
            line += (line.empty() ? "(" : " (") + qualifiers + ")";
        }
        out.Line(level, "Redacted", line);
        ShowRest(*redaction, out, level + 1);
    }
}

// Peeks at rel rather than taking it, since RenderLink still has to take it for the link's line.
bool IsSelfLink(const JsonValue& link)
{
    const auto rel = PeekString(link.Find("rel"));
    return rel && SameIgnoringAsciiCase(*rel, "self");
}

// Sends one link to the about part, at level 1 wherever the link was found. It ends with
// WriteToAbout(false) whatever held before, so a caller that is itself writing to the about part
// must not call it; RenderTail does its links before it switches over.
void RenderSelfLink(const JsonValue& link, RenderedRecord& out)
{
    out.WriteToAbout(true);
    RenderLink(link, out, 1);
    out.WriteToAbout(false);
}

}  // namespace

void RenderFields(const JsonValue& object, std::initializer_list<Field> fields, RenderedRecord& out, int level)
{
    for (const Field& field : fields) {
        // Lines follow the order of the list, not that of the JSON. An empty text gets no line,
        // though it has been taken by then.
        if (const auto text = TakeText(object.Find(field.key)); text && !text->empty()) {
            out.Line(level, field.label, *text);
        }
    }
}

// Unlike RenderFields, this reads every member with the key and each item in it, so a list of
// three statuses gives three lines.
void RenderScalars(const JsonValue& object, const char* key, const char* label, RenderedRecord& out, int level)
{
    for (const JsonValue* item : TakeAllItems(object, key)) {
        if (const auto text = TakeText(item); text && !text->empty()) {
            out.Line(level, label, *text);
        }
    }
}

void RenderHandle(const JsonValue& object, RenderedRecord& out, int level)
{
    RenderFields(object, {{"handle", "Handle"}}, out, level);
}

void RenderStatus(const JsonValue& object, RenderedRecord& out, int level)
{
    RenderScalars(object, "status", "Status", out, level);
}

void RenderEvents(const JsonValue& object, const char* key, RenderedRecord& out, int level)
{
    // Both lists of events use the same action names, so the suffix is what tells them apart in
    // the text.
    const bool asActor = std::string_view(key) == "asEventActor";
    for (const JsonValue* event : TakeAllObjects(object, key)) {
        std::string label = Capitalised(TextOr(event->Find("eventAction"), "Event"));
        if (asActor) {
            label += " (as actor)";
        }
        std::string when = TextOr(event->Find("eventDate"));
        if (const auto actor = TakeText(event->Find("eventActor"))) {
            // With no date the text is "by" and the actor alone; otherwise both follow the date
            // after a space.
            when += (when.empty() ? "by " : " by ") + std::string(*actor);
        }
        out.Line(level, label, when);
        RenderLinks(*event, out, level + 1);
        ShowRest(*event, out, level + 1);
    }
}

void RenderPublicIds(const JsonValue& object, RenderedRecord& out, int level)
{
    for (const JsonValue* id : TakeAllObjects(object, "publicIds")) {
        const JsonValue* type = id->Find("type");
        // The registrar's number reads as WHOIS replies say it.
        std::string label = "IANA ID";
        if (PeekString(type) && SameIgnoringAsciiCase(*PeekString(type), "IANA Registrar ID")) {
            // The type is marked though its own words are not printed, as the label stands for
            // them.
            type->shown = true;
        } else {
            label = TextOr(type, "Public ID");
        }
        out.Line(level, label, TextOr(id->Find("identifier")));
        ShowRest(*id, out, level + 1);
    }
}

void RenderEntities(const JsonValue& object, RenderedRecord& out, int level)
{
    auto entities = TakeAllObjects(object, "entities");
    // The registrar first, as WHOIS replies have it near the top.
    const auto isRegistrar = [](const JsonValue* entity) { return HasRole(*entity, "registrar"); };
    // Stable, so registrars and the others each keep the answer's order: abuse, registrar,
    // technical becomes registrar, abuse, technical.
    std::stable_partition(entities.begin(), entities.end(), isRegistrar);
    for (const JsonValue* entity : entities) {
        RenderObject(RdapClass::Entity, *entity, out, level);
    }
}

void RenderLinks(const JsonValue& object, RenderedRecord& out, int level)
{
    for (const JsonValue* link : TakeAllObjects(object, "links")) {
        // Keeps self links that RenderAnswerSelfLinks has written earlier from coming a second
        // time.
        if (FullyShown(*link)) {
            continue;
        }
        IsSelfLink(*link) ? RenderSelfLink(*link, out) : RenderLink(*link, out, level);
    }
}

// Has no FullyShown test of its own, so it is to run once, and before RenderLinks gets the same
// object; run later, it would write those links again.
void RenderAnswerSelfLinks(const JsonValue& answer, RenderedRecord& out)
{
    for (const JsonValue* link : TakeAllObjects(answer, "links")) {
        if (IsSelfLink(*link)) {
            RenderSelfLink(*link, out);
        }
    }
}

// Comes last for an object, because it ends in ShowRest, and the members with labels of their own
// must have been taken by then.
void RenderTail(const JsonValue& object, RenderedRecord& out, int level)
{
    RenderNotes(object, "remarks", "Remark", out, level);
    RenderLinks(object, out, level);
    RenderScalars(object, "port43", "WHOIS Server", out, level);
    RenderScalars(object, "lang", "Language", out, level);
    // An object inside the answer keeps its redactions and conformance among its own lines, with
    // one line for each conformance item. The answer's own go to the about part instead.
    if (!out.IsAnswer(object)) {
        RenderRedacted(object, out, level);
        RenderScalars(object, "rdapConformance", "RDAP Conformance", out, level);
    } else {
        // The answer's conformance on one line, then its redactions.
        out.WriteToAbout(true);
        if (const std::string conformance = JoinedScalars(object, "rdapConformance"); !conformance.empty()) {
            out.Line(1, "RDAP Conformance", conformance);
        }
        RenderRedacted(object, out, 1);
        out.WriteToAbout(false);
    }
    // At the top level a blank line sets the notices off from the record; deeper ones follow on
    // directly.
    if (level == 0 && object.Find("notices") != nullptr) {
        out.Blank();
    }
    RenderNotes(object, "notices", "Notice", out, level);
    ShowRest(object, out, level);
}
