#include "rdap/RdapRender.h"

#include "platform/core/AsciiCase.h"

#include "rdap/AnswerParts.h"
#include "rdap/JsonTree.h"
#include "rdap/RenderClock.h"
#include "rdap/RenderParts.h"
#include "rdap/RenderedRecord.h"

#include <algorithm>
#include <vector>

namespace {

// A body is at most 1 MiB; its text, with labels and indentation, stays
// within four times that.
constexpr std::size_t kRenderedLimit = 4 * 1024 * 1024;

bool IsObject(const JsonParse& parse) { return parse.hasRoot && parse.root.type == JsonValue::Type::Object; }

bool IsRdapJsonMedia(std::string_view type)
{
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') {
        type.remove_suffix(1);
    }
    return SameIgnoringAsciiCase(type, "application/rdap+json");
}

// The href of the first link that leads to the registrar's answer, an
// HTTPS one before any other.
std::string RelatedRdapLink(const JsonValue& object)
{
    std::string first;
    for (const JsonMember& member : object.members) {
        if (member.key != "links" || member.value.type != JsonValue::Type::Array) {
            continue;
        }
        for (const JsonMember& link : member.value.members) {
            const auto rel = PeekString(link.value.Find("rel"));
            const auto type = PeekString(link.value.Find("type"));
            const auto href = PeekString(link.value.Find("href"));
            if (!rel || !SameIgnoringAsciiCase(*rel, "related") || !type || !IsRdapJsonMedia(*type) || !href ||
                href->empty()) {
                continue;
            }
            if (SameIgnoringAsciiCase(href->substr(0, 8), "https://")) {
                return std::string(*href);
            }
            if (first.empty()) {
                first = *href;
            }
        }
    }
    return first;
}

// The answer's own "self" link, if it has one.
const JsonValue* SelfLink(const JsonValue& answer)
{
    const JsonValue* links = answer.Find("links");
    if (links != nullptr && links->type == JsonValue::Type::Array) {
        for (const JsonMember& link : links->members) {
            const auto rel = PeekString(link.value.Find("rel"));
            if (rel && SameIgnoringAsciiCase(*rel, "self")) {
                return &link.value;
            }
        }
    }
    return nullptr;
}

// Links name their context URL, most often the answer's own URL or the URL
// asked for; the self link shows both, and every other link leaves them out.
void TakeContextUrls(const JsonValue& value, const JsonValue& self)
{
    const auto own = [&self](const JsonValue& context) {
        return context.type == JsonValue::Type::String &&
               (PeekString(self.Find("href")) == context.text || PeekString(self.Find("value")) == context.text);
    };
    for (const JsonMember& member : value.members) {
        if (member.key == "links" && member.value.type == JsonValue::Type::Array) {
            for (const JsonMember& link : member.value.members) {
                const JsonValue* context = link.value.Find("value");
                if (&link.value != &self && context != nullptr && own(*context)) {
                    context->shown = true;
                }
            }
        }
        TakeContextUrls(member.value, self);
    }
}

void RenderRest(const JsonParse& parse, RenderedRecord& out)
{
    out.Blank();
    if (!parse.hasRoot) {
        out.Text(0, "The answer is not JSON; as it came:");
    } else if (parse.rest.empty()) {
        out.Text(0, "The answer's JSON ends before it is complete.");
        return;
    } else {
        out.Text(0, "The answer is not well-formed JSON from here on; the rest as it came:");
    }
    out.Verbatim(parse.rest);
}

// The answer's summary, its record, then how it came; given the registry's
// answer, the registrar's summary names its expiry too. The parse's marks of
// what is shown are cleared first, so they tell of this rendering only.
std::string RenderAnswer(const JsonParse& parse, const JsonParse* registry)
{
    MarkShown(parse.root, false);
    RenderedRecord out(kRenderedLimit, parse.root);
    if (IsObject(parse)) {
        if (const JsonValue* self = SelfLink(parse.root)) {
            TakeContextUrls(parse.root, *self);
        }
        const RdapClass kind = ClassOf(parse.root);
        RenderSummary(kind, parse.root, registry != nullptr && IsObject(*registry) ? &registry->root : nullptr,
                      RenderClockNow(), out);
        RenderAnswerSelfLinks(parse.root, out);
        RenderObject(kind, parse.root, out, 0);
    } else if (parse.hasRoot) {
        ShowUnshown({}, parse.root, out, 0);
    }
    if (!parse.complete) {
        // What the answer holds, all of it, before what could not be read.
        out.CloseEnd();
        RenderRest(parse, out);
    }
    std::string text = out.Take();
    return text.empty() ? std::string("The answer holds nothing to show.\r\n") : text;
}

}  // namespace

std::string RenderRdapAnswer(const std::string& body) { return RenderRdapAnswer(ParseJson(body)); }

std::string RenderRdapAnswer(const JsonParse& answer) { return RenderAnswer(answer, nullptr); }

std::string RenderRegistrarAnswer(const JsonParse& registrar, const JsonParse& registry)
{
    return RenderAnswer(registrar, &registry);
}

std::string RegistrarLink(const std::string& body) { return RegistrarLink(ParseJson(body)); }

std::string RegistrarLink(const JsonParse& parse)
{
    if (!IsObject(parse) || ClassOf(parse.root) != RdapClass::Domain) {
        return {};
    }
    if (std::string link = RelatedRdapLink(parse.root); !link.empty()) {
        return link;
    }
    // Some registries give the link in the registrar's entity instead.
    for (const JsonMember& member : parse.root.members) {
        if (member.key != "entities" || member.value.type != JsonValue::Type::Array) {
            continue;
        }
        for (const JsonMember& entity : member.value.members) {
            if (HasRole(entity.value, "registrar")) {
                if (std::string link = RelatedRdapLink(entity.value); !link.empty()) {
                    return link;
                }
            }
        }
    }
    return {};
}
