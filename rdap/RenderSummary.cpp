/*
 * Picks the main facts out of an answer and writes them as level 0 lines through one Summary
 * object. RenderSummary chooses a Summarize function by the class, and that function's order of
 * calls is the order of the lines. The helpers return an empty string for a value that is missing
 * or has the wrong shape, and Summary::Line drops empty values, so callers need no tests of their
 * own. A domain's summary alone also uses the registry's answer and the redaction notes that the
 * record holds. End has to come last, since it looks at whether a line was written.
 */
#include "rdap/AnswerParts.h"
#include "rdap/RenderDate.h"
#include "rdap/RenderParts.h"

#include "platform/core/AsciiCase.h"

#include <deque>

// The summary reads the answer without taking anything: the record below
// it shows every member again.

namespace {

using Clock = std::chrono::system_clock;

// The items of every member with the key that are objects.
std::vector<const JsonValue*> Objects(const JsonValue& object, std::string_view key)
{
    // A lone object counts like a list of one, and a key that occurs twice adds the items of both
    // members, in the answer's order. The pointers lead into the tree, so they are good only as
    // long as it lives.
    std::vector<const JsonValue*> objects;
    for (const JsonMember& member : object.members) {
        if (member.key != key) {
            continue;
        }
        if (member.value.type == JsonValue::Type::Object) {
            objects.push_back(&member.value);
        } else if (member.value.type == JsonValue::Type::Array) {
            for (const JsonMember& item : member.value.members) {
                if (item.value.type == JsonValue::Type::Object) {
                    objects.push_back(&item.value);
                }
            }
        }
    }
    return objects;
}

// The scalars of a string or an array of them, joined: "a, b".
std::string Joined(const JsonValue* value)
{
    std::string joined;
    if (const auto text = PeekString(value)) {
        return std::string(*text);
    }
    if (value != nullptr && value->type == JsonValue::Type::Array) {
        for (const JsonMember& item : value->members) {
            if (const auto text = PeekString(&item.value); text && !text->empty()) {
                AppendListed(joined, *text);
            }
        }
    }
    return joined;
}

// A missing value becomes "", which Summary::Line leaves out.
std::string Text(const JsonValue* value) { return std::string(PeekString(value).value_or("")); }

// The value of the entity's first jCard property of the name that has one,
// its parts joined.
std::string CardValue(const JsonValue& entity, std::string_view name)
{
    const JsonValue* card = entity.Find("vcardArray");
    if (card == nullptr || card->type != JsonValue::Type::Array || card->members.size() < 2) {
        return {};
    }
    // A property is an array of name, parameters, type and value, so the value is at index 3 and
    // four parts are needed: ["tel", {}, "uri", "tel:+1.5550100"] gives "tel:+1.5550100". A
    // property with an empty value is passed over, and a later one of the same name can still
    // supply it.
    for (const JsonMember& property : card->members[1].value.members) {
        const auto& parts = property.value.members;
        if (property.value.type != JsonValue::Type::Array || parts.size() < 4 || !PeekString(&parts[0].value) ||
            !SameIgnoringAsciiCase(parts[0].value.text, name)) {
            continue;
        }
        if (std::string value = Joined(&parts[3].value); !value.empty()) {
            return value;
        }
    }
    return {};
}

// The entity's name: its jCard's full name, else its organisation.
std::string NameOf(const JsonValue& entity)
{
    std::string name = CardValue(entity, "fn");
    return name.empty() ? CardValue(entity, "org") : name;
}

// The first entity with the role, the answer's own before those inside them.
// Entities nest within the tree's depth bound, so the search ends.
const JsonValue* EntityWithRole(const JsonValue& object, std::string_view role)
{
    // The queue makes this a search by levels: an abuse contact of the answer itself is found
    // before one inside its registrar, whatever their order in the text. The object it starts from
    // is not tested for the role itself.
    std::deque<const JsonValue*> pending{&object};
    while (!pending.empty()) {
        const JsonValue* next = pending.front();
        pending.pop_front();
        for (const JsonValue* entity : Objects(*next, "entities")) {
            if (HasRole(*entity, role)) {
                return entity;
            }
            pending.push_back(entity);
        }
    }
    return nullptr;
}

// The first event with the action decides, even when it has no date; later ones are not looked at.
// Actions are compared without regard to ASCII case.
std::string EventDate(const JsonValue& object, std::string_view action)
{
    for (const JsonValue* event : Objects(object, "events")) {
        const auto name = PeekString(event->Find("eventAction"));
        if (name && SameIgnoringAsciiCase(*name, action)) {
            return Text(event->Find("eventDate"));
        }
    }
    return {};
}

// The summary's lines, each only when its value is there.
class Summary {
public:
    Summary(RenderedRecord& out, Clock::time_point now) : m_out(out), m_now(now) {}

    void Line(std::string_view label, std::string_view value)
    {
        if (!value.empty()) {
            m_out.Line(0, label, value);
            // Remembered for End, so that an answer without any summary line does not begin with a
            // blank one.
            m_lines = true;
        }
    }
    void Date(std::string_view label, std::string_view date, bool expiry = false)
    {
        // An empty date skips SummaryDate and stays empty, so that Line drops it. The text made
        // here lives until Line returns, which is long enough for the view passed to it.
        Line(label, date.empty() ? std::string() : SummaryDate(date, expiry, m_now));
    }
    void Registered(const JsonValue& object) { Date("Registered", EventDate(object, "registration")); }
    void LastChanged(const JsonValue& object) { Date("Last changed", EventDate(object, "last changed")); }
    // The e-mail and phone of the abuse contact.
    void Abuse(const JsonValue& object)
    {
        if (const JsonValue* abuse = EntityWithRole(object, "abuse")) {
            // Either part may be missing: both give "e-mail, phone", one stands alone, and with
            // neither the contact is empty and there is no line.
            std::string contact = CardValue(*abuse, "email");
            if (const std::string phone = CardValue(*abuse, "tel"); !phone.empty()) {
                AppendListed(contact, phone);
            }
            Line("Abuse contact", contact);
        }
    }
    void Organization(const JsonValue& object)
    {
        if (const JsonValue* holder = EntityWithRole(object, "registrant")) {
            Line("Organization", NameOf(*holder));
        }
    }
    // Ends the summary with the blank line before the record.
    void End()
    {
        if (m_lines) {
            m_out.Blank();
        }
    }

private:
    RenderedRecord& m_out;
    Clock::time_point m_now;
    bool m_lines = false;
};

// An entity can have several public IDs, so the type picks the one to use; "" when none has this
// type.
std::string IanaId(const JsonValue& entity)
{
    for (const JsonValue* id : Objects(entity, "publicIds")) {
        const auto type = PeekString(id->Find("type"));
        if (type && SameIgnoringAsciiCase(*type, "IANA Registrar ID")) {
            return Text(id->Find("identifier"));
        }
    }
    return {};
}

// The registrar's name falls back to its handle when its jCard gives none, and the IANA ID is
// added where there is one.
std::string RegistrarOf(const JsonValue& domain)
{
    const JsonValue* registrar = EntityWithRole(domain, "registrar");
    if (registrar == nullptr) {
        return {};
    }
    std::string name = NameOf(*registrar);
    if (name.empty()) {
        name = Text(registrar->Find("handle"));
    }
    if (const std::string id = IanaId(*registrar); !id.empty()) {
        // Both tests see the name as it was before the addition: "Example Registrar" with ID 9999
        // becomes "Example Registrar (IANA ID 9999)", and an empty name becomes "IANA ID 9999"
        // without parentheses.
        name += (name.empty() ? "IANA ID " : " (IANA ID ") + id + (name.empty() ? "" : ")");
    }
    return name;
}

std::string NameServers(const JsonValue& domain)
{
    std::string names;
    for (const JsonValue* nameserver : Objects(domain, "nameservers")) {
        // The ASCII name is preferred and the Unicode one only fills in for it; a name server with
        // neither is left out of the list.
        std::string name = Text(nameserver->Find("ldhName"));
        if (name.empty()) {
            name = Text(nameserver->Find("unicodeName"));
        }
        if (!name.empty()) {
            AppendListed(names, name);
        }
    }
    return names;
}

// An explicit delegationSigned settles the answer, whatever records are listed. Without it, a DS
// or key record means "signed", but the lack of both gives "" and not "unsigned", because the
// answer has then not said so.
std::string Dnssec(const JsonValue& domain)
{
    const JsonValue* secure = domain.Find("secureDNS");
    if (secure == nullptr || secure->type != JsonValue::Type::Object) {
        return {};
    }
    if (const JsonValue* signed_ = secure->Find("delegationSigned");
        signed_ && signed_->type == JsonValue::Type::Boolean) {
        return signed_->text == "true" ? "signed" : "unsigned";
    }
    const auto hasRecords = [secure](const char* key) { return !Objects(*secure, key).empty(); };
    return hasRecords("dsData") || hasRecords("keyData") ? "signed" : "";
}

// The registrant's name or organisation, or that it is redacted and why.
std::string Registrant(const JsonValue& domain, const RenderedRecord& out)
{
    if (const JsonValue* registrant = EntityWithRole(domain, "registrant")) {
        if (std::string name = NameOf(*registrant); !name.empty()) {
            return name;
        }
    }
    // Reached when there is no registrant or it has no name. Only a note on the name or the
    // organisation counts, since a redacted phone number, say, does not explain a missing name.
    for (const RedactionNote& note : out.Redactions()) {
        if (SameIgnoringAsciiCase(note.role, "registrant") && (note.property == "fn" || note.property == "org")) {
            return note.Text();
        }
    }
    return {};
}

// Shows both forms only when they differ: "xn--bcher-kva.example (bücher.example)". Where they are
// equal but for ASCII case, the Unicode member's spelling is used. Name servers have the same two
// members, so their summary uses this too.
std::string DomainName(const JsonValue& domain)
{
    const std::string ldh = Text(domain.Find("ldhName"));
    const std::string unicode = Text(domain.Find("unicodeName"));
    if (ldh.empty() || SameIgnoringAsciiCase(ldh, unicode)) {
        return unicode.empty() ? ldh : unicode;
    }
    return unicode.empty() ? ldh : ldh + " (" + unicode + ")";
}

// The expiry of the answer; in a registrar's answer, the registry's too
// where it differs, each under its source.
void Expiry(Summary& summary, const JsonValue& domain, const JsonValue* registry)
{
    // Two lines need both dates and a difference between them; else there is one "Expires" line
    // with this answer's own date. A null registry counts as having no date.
    const std::string own = EventDate(domain, "expiration");
    const std::string registrys = registry != nullptr ? EventDate(*registry, "expiration") : std::string();
    if (own.empty() || registrys.empty() || SameDate(own, registrys)) {
        summary.Date("Expires", own, true);
        return;
    }
    summary.Date("Expires (registrar)", own, true);
    summary.Date("Expires (registry)", registrys, true);
}

// The record is passed only for its redaction notes; the lines themselves go through the summary,
// which keeps count of whether there were any.
void SummarizeDomain(const JsonValue& domain, const JsonValue* registry, Summary& summary, const RenderedRecord& out)
{
    summary.Line("Domain", DomainName(domain));
    summary.Line("Registrar", RegistrarOf(domain));
    summary.Registered(domain);
    Expiry(summary, domain, registry);
    summary.LastChanged(domain);
    summary.Line("Status", Joined(domain.Find("status")));
    summary.Line("Name servers", NameServers(domain));
    summary.Line("DNSSEC", Dnssec(domain));
    summary.Abuse(domain);
    summary.Line("Registrant", Registrant(domain, out));
}

// "192.0.2.0 - 192.0.2.255 (192.0.2.0/24)": the range with its prefixes,
// cidr0's where given.
std::string Range(const JsonValue& network)
{
    const std::string start = Text(network.Find("startAddress"));
    const std::string end = Text(network.Find("endAddress"));
    std::string prefixes;
    for (const JsonValue* cidr : Objects(network, "cidr0_cidrs")) {
        const JsonValue* prefix = cidr->Find("v4prefix") ? cidr->Find("v4prefix") : cidr->Find("v6prefix");
        const JsonValue* length = cidr->Find("length");
        if (PeekString(prefix) && length != nullptr && length->type == JsonValue::Type::Number) {
            AppendListed(prefixes, Text(prefix) + "/" + length->text);
        }
    }
    // Prefixes are worked out from the addresses only when the answer lists no usable ones, so the
    // two sources are never mixed.
    if (prefixes.empty()) {
        for (const std::string& prefix : RangePrefixes(start, end)) {
            AppendListed(prefixes, prefix);
        }
    }
    // When an address is missing, start + end is simply the other one, or "" when both are.
    // Prefixes without any address then stand alone, without parentheses.
    std::string range = start.empty() || end.empty() ? start + end : start + " - " + end;
    if (!prefixes.empty()) {
        range += range.empty() ? prefixes : " (" + prefixes + ")";
    }
    return range;
}

void SummarizeIpNetwork(const JsonValue& network, Summary& summary)
{
    summary.Line("Range", Range(network));
    summary.Line("Name", Text(network.Find("name")));
    summary.Line("Type", Text(network.Find("type")));
    summary.Line("Country", Text(network.Find("country")));
    summary.Organization(network);
    summary.Abuse(network);
    summary.Registered(network);
    summary.LastChanged(network);
}

// "AS64496" or "AS64496 - AS64511".
std::string AsRange(const JsonValue& autnum)
{
    const JsonValue* start = autnum.Find("startAutnum");
    const JsonValue* end = autnum.Find("endAutnum");
    const auto number = [](const JsonValue* value) {
        return value != nullptr && value->type == JsonValue::Type::Number ? "AS" + value->text : std::string();
    };
    const std::string first = number(start);
    const std::string last = number(end);
    // A range of one number, or with only one end given, shows as a single "AS64496". Ends that
    // are not JSON numbers count as missing.
    if (first.empty() || last.empty() || first == last) {
        return first.empty() ? last : first;
    }
    return first + " - " + last;
}

void SummarizeAutnum(const JsonValue& autnum, Summary& summary)
{
    summary.Line("AS range", AsRange(autnum));
    summary.Line("Name", Text(autnum.Find("name")));
    summary.Line("Country", Text(autnum.Find("country")));
    summary.Organization(autnum);
    summary.Abuse(autnum);
}

void SummarizeEntity(const JsonValue& entity, Summary& summary)
{
    summary.Line("Handle", Text(entity.Find("handle")));
    summary.Line("Name", NameOf(entity));
    summary.Line("Roles", Joined(entity.Find("roles")));
}

void SummarizeNameserver(const JsonValue& nameserver, Summary& summary)
{
    summary.Line("Handle", Text(nameserver.Find("handle")));
    summary.Line("Name", DomainName(nameserver));
    std::string addresses;
    if (const JsonValue* ip = nameserver.Find("ipAddresses"); ip != nullptr && ip->type == JsonValue::Type::Object) {
        // The fixed order puts IPv4 addresses before IPv6 ones, however the answer orders them.
        for (const char* family : {"v4", "v6"}) {
            if (const std::string some = Joined(ip->Find(family)); !some.empty()) {
                AppendListed(addresses, some);
            }
        }
    }
    summary.Line("Addresses", addresses);
}

}  // namespace

void RenderSummary(RdapClass kind, const JsonValue& answer, const JsonValue* registry, Clock::time_point now,
                   RenderedRecord& out)
{
    Summary summary(out, now);
    // The switch names every class and has no default, so a compiler can warn when a new class is
    // not handled here. Error and Other write no line, and End then adds no blank one.
    switch (kind) {
    case RdapClass::Domain: SummarizeDomain(answer, registry, summary, out); break;
    case RdapClass::IpNetwork: SummarizeIpNetwork(answer, summary); break;
    case RdapClass::Autnum: SummarizeAutnum(answer, summary); break;
    case RdapClass::Entity: SummarizeEntity(answer, summary); break;
    case RdapClass::Nameserver: SummarizeNameserver(answer, summary); break;
    case RdapClass::Error:
    case RdapClass::Other: break;
    }
    summary.End();
}
