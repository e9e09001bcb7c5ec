/*
 * Renders each class of RDAP object as labelled lines. ClassOf finds the class from
 * objectClassName or from telling members, and RenderObject passes an object to the renderer of
 * the class it is given, which takes the members it knows in reading order and ends in RenderTail
 * for the shared ones. Entities, name servers, networks and search results inside an object come
 * back through RenderObject, so the calls nest as the answer does. Entity lines also depend on the
 * record being written, which is asked for entities met before and for redactions to place with
 * them.
 */
#include "rdap/AnswerParts.h"

#include "platform/core/AsciiCase.h"
#include "rdap/IpPrefix.h"
#include "rdap/RenderParts.h"

#include <algorithm>

namespace {

// For classes whose renderer does not begin with a line that says what the object is, such as
// networks and autnums: the heading says it, and the object goes one level below. Entities and
// name servers need no heading, as their first line names them.
void RenderNested(const JsonValue& object, const char* key, RdapClass kind, const char* heading, RenderedRecord& out,
                  int level)
{
    for (const JsonValue* nested : TakeAllObjects(object, key)) {
        out.Heading(level, heading);
        RenderObject(kind, *nested, out, level + 1);
    }
}

void RenderIpAddresses(const JsonValue& object, RenderedRecord& out, int level)
{
    const JsonValue* addresses = object.Find("ipAddresses");
    // A value that is no object stays unmarked here and is left to the ShowRest in the name
    // server's RenderTail.
    if (addresses == nullptr || addresses->type != JsonValue::Type::Object) {
        return;
    }
    // The container is marked by hand, since RenderScalars is called only for the lists inside it.
    addresses->shown = true;
    RenderScalars(*addresses, "v4", "IPv4", out, level);
    RenderScalars(*addresses, "v6", "IPv6", out, level);
}

// The key fields of a DS or DNSKEY record on one line: "Key Tag 370, ...".
std::string RecordLine(const JsonValue& record, std::initializer_list<Field> fields)
{
    std::string line;
    for (const Field& field : fields) {
        // Parts keep the order of the field list, and a missing member only makes the line
        // shorter.
        if (const auto text = TakeText(record.Find(field.key))) {
            AppendListed(line, std::string(field.label) + ' ' + std::string(*text));
        }
    }
    return line;
}

// DS and DNSKEY records differ only in their key, label and fields, so both run through here. The
// line is written even when none of the fields is present, as events and links may follow below
// it.
void RenderRecords(const JsonValue& secure, const char* key, const char* label, std::initializer_list<Field> fields,
                   RenderedRecord& out, int level)
{
    for (const JsonValue* record : TakeAllObjects(secure, key)) {
        out.Line(level, label, RecordLine(*record, fields));
        RenderEvents(*record, "events", out, level + 1);
        RenderLinks(*record, out, level + 1);
        ShowRest(*record, out, level + 1);
    }
}

void RenderSecureDns(const JsonValue& domain, RenderedRecord& out, int level)
{
    for (const JsonValue* secure : TakeAllObjects(domain, "secureDNS")) {
        out.Heading(level, "DNSSEC");
        RenderFields(*secure,
                     {{"zoneSigned", "Zone Signed"},
                      {"delegationSigned", "Delegation Signed"},
                      {"maxSigLife", "Max Signature Life"}},
                     out, level + 1);
        RenderRecords(
            *secure, "dsData", "DS Record",
            {{"keyTag", "Key Tag"}, {"algorithm", "Algorithm"}, {"digestType", "Digest Type"}, {"digest", "Digest"}},
            out, level + 1);
        RenderRecords(
            *secure, "keyData", "DNSKEY",
            {{"flags", "Flags"}, {"protocol", "Protocol"}, {"algorithm", "Algorithm"}, {"publicKey", "Public Key"}},
            out, level + 1);
        // Runs after both record lists, so that their members have been taken by then.
        ShowRest(*secure, out, level + 1);
    }
}

void RenderVariants(const JsonValue& domain, RenderedRecord& out, int level)
{
    for (const JsonValue* variant : TakeAllObjects(domain, "variants")) {
        out.Heading(level, "Variant");
        RenderScalars(*variant, "relation", "Relation", out, level + 1);
        RenderFields(*variant, {{"idnTable", "IDN Table"}}, out, level + 1);
        for (const JsonValue* name : TakeAllObjects(*variant, "variantNames")) {
            RenderFields(*name, {{"ldhName", "Variant Name"}, {"unicodeName", "Unicode Name"}}, out, level + 1);
            // One level deeper than the name's own lines, so that what is left reads as part of
            // that name and not of the variant.
            ShowRest(*name, out, level + 2);
        }
        ShowRest(*variant, out, level + 1);
    }
}

// Without cidr0's prefixes, those of the range from start to end address.
void RenderRangePrefixes(const JsonValue& network, RenderedRecord& out, int level)
{
    // Only peeks at the two addresses, as RenderIpNetwork gives them lines of their own. Unless
    // both are there and parse, no CIDR line is written.
    const auto start = PeekString(network.Find("startAddress"));
    const auto end = PeekString(network.Find("endAddress"));
    if (start && end) {
        for (const std::string& prefix : RangePrefixes(*start, *end)) {
            out.Line(level, "CIDR", prefix);
        }
    }
}

void RenderCidrs(const JsonValue& network, RenderedRecord& out, int level)
{
    // Computed prefixes stand in only where the member is missing altogether; an empty cidr0_cidrs
    // list gives no CIDR line.
    if (network.Find("cidr0_cidrs") == nullptr) {
        RenderRangePrefixes(network, out, level);
        return;
    }
    for (const JsonValue* cidr : TakeAllObjects(network, "cidr0_cidrs")) {
        const JsonValue* prefix = cidr->Find("v4prefix") ? cidr->Find("v4prefix") : cidr->Find("v6prefix");
        std::string text(TakeText(prefix).value_or(""));
        if (const auto length = TakeText(cidr->Find("length"))) {
            // The length is a member of its own and is joined on here; without it the prefix
            // stands alone.
            text += '/' + std::string(*length);
        }
        out.Line(level, "CIDR", text);
        ShowRest(*cidr, out, level + 1);
    }
}

// The Unicode name, unless it only repeats the LDH name.
void RenderUnicodeName(const JsonValue& object, RenderedRecord& out, int level)
{
    const JsonValue* unicode = object.Find("unicodeName");
    // The first test is needed: without it, two absent names could compare equal, and the mark
    // would then be set through a null pointer.
    if (PeekString(unicode) && PeekString(unicode) == PeekString(object.Find("ldhName"))) {
        unicode->shown = true;
        return;
    }
    RenderFields(object, {{"unicodeName", "Unicode Name"}}, out, level);
}

// The order of the calls is the order of the lines: names and handle, then status and dates, the
// registrar and other entities, name servers, DNSSEC. RenderTail stays last here and in the other
// class renderers, because its ShowRest is for members that none of the earlier calls took.
void RenderDomain(const JsonValue& domain, RenderedRecord& out, int level)
{
    RenderFields(domain, {{"ldhName", "Domain Name"}}, out, level);
    RenderUnicodeName(domain, out, level);
    RenderHandle(domain, out, level);
    RenderVariants(domain, out, level);
    RenderStatus(domain, out, level);
    RenderEvents(domain, "events", out, level);
    RenderPublicIds(domain, out, level);
    RenderEntities(domain, out, level);
    for (const JsonValue* nameserver : TakeAllObjects(domain, "nameservers")) {
        RenderObject(RdapClass::Nameserver, *nameserver, out, level);
    }
    RenderSecureDns(domain, out, level);
    RenderNested(domain, "network", RdapClass::IpNetwork, "Network", out, level);
    RenderTail(domain, out, level);
}

// A name server's name heads its lines; the rest go one level deeper.
void RenderNameserver(const JsonValue& nameserver, RenderedRecord& out, int level)
{
    // Written even when the name is missing, so that the deeper lines still have a head.
    out.Line(level, "Name Server", TakeText(nameserver.Find("ldhName")).value_or(""));
    RenderUnicodeName(nameserver, out, level + 1);
    RenderHandle(nameserver, out, level + 1);
    RenderIpAddresses(nameserver, out, level + 1);
    RenderStatus(nameserver, out, level + 1);
    RenderEvents(nameserver, "events", out, level + 1);
    RenderEntities(nameserver, out, level + 1);
    RenderTail(nameserver, out, level + 1);
}

std::string RoleLabel(std::string_view role)
{
    // The one role with a fixed spelling; the others go through Capitalised.
    return SameIgnoringAsciiCase(role, "noc") ? std::string("NOC") : Capitalised(role);
}

// The entity's roles as its heading's label: "Administrative, Technical".
std::string RolesLabel(const JsonValue& entity)
{
    std::string roles;
    for (const JsonValue* role : TakeAllItems(entity, "roles")) {
        if (const auto text = TakeText(role)) {
            AppendListed(roles, RoleLabel(*text));
        }
    }
    // An entity without roles still heads its lines with a label.
    return roles.empty() ? std::string("Entity") : roles;
}

// The redactions that name the entity's members by one of its roles, each
// as a line in the members' place: "Name: redacted (Server policy)".
void RenderRedactionNotes(const JsonValue& entity, RenderedRecord& out, int level)
{
    for (const RedactionNote& note : out.Redactions()) {
        // Notes are matched by role alone, so one note can appear under several entities that
        // share the role. An entity with two roles gets the notes of both.
        if (HasRole(entity, note.role)) {
            // A note that names no vCard property is labelled by its member instead.
            out.Line(level, note.property.empty() ? Capitalised(note.member) : VCardLabel(note.property), note.Text());
        }
    }
}

// An entity shown in full before takes one line: "Registrar: Registry
// Operations (RAR939-FRNIC), shown above".
void RenderRepeatedEntity(const JsonValue& entity, RenderedRecord& out, int level)
{
    const std::string label = RolesLabel(entity);
    const std::string handle(TakeText(entity.Find("handle")).value_or(""));
    const std::string name = TakeVCardName(entity).value_or("");
    // Covers the whole entity at once, so that its details, which stand in full further up, do not
    // come out again as leftovers.
    MarkShown(entity);
    // The handle stands in brackets after the name, or alone when there is no name or the name
    // only repeats it.
    out.Line(level, label, (name.empty() || name == handle ? handle : name + " (" + handle + ")") + ", shown above");
    // The same entity may have other roles here than where it was shown in full, so the notes for
    // these roles are still written.
    if (out.IsAnswersEntity(entity)) {
        RenderRedactionNotes(entity, out, level + 1);
    }
}

// An entity's roles head its lines ("Registrar: Example Registrar, Inc."),
// with its name or else its handle; the rest go one level deeper.
void RenderEntity(const JsonValue& entity, RenderedRecord& out, int level)
{
    // Asked before anything is written, as a repeat takes one line in place of all that follows.
    if (out.RepeatedEntity(entity) != nullptr) {
        RenderRepeatedEntity(entity, out, level);
        return;
    }
    const std::string roles = RolesLabel(entity);
    const auto name = TakeVCardName(entity);
    // With a name, the handle gets a line of its own below. Without one, or with an empty one, the
    // handle heads the entity and is not repeated underneath.
    if (name && !name->empty()) {
        out.Line(level, roles, *name);
        RenderHandle(entity, out, level + 1);
    } else {
        out.Line(level, roles, TakeText(entity.Find("handle")).value_or(""));
    }
    RenderVCard(entity, out, level + 1);
    if (out.IsAnswersEntity(entity)) {
        RenderRedactionNotes(entity, out, level + 1);
    }
    RenderPublicIds(entity, out, level + 1);
    RenderStatus(entity, out, level + 1);
    RenderEvents(entity, "events", out, level + 1);
    RenderEvents(entity, "asEventActor", out, level + 1);
    // Entities inside this one come back here through RenderObject, each time one level deeper.
    RenderEntities(entity, out, level + 1);
    RenderNested(entity, "networks", RdapClass::IpNetwork, "Network", out, level + 1);
    RenderNested(entity, "autnums", RdapClass::Autnum, "Autonomous System", out, level + 1);
    RenderTail(entity, out, level + 1);
}

void RenderIpNetwork(const JsonValue& network, RenderedRecord& out, int level)
{
    RenderFields(network, {{"startAddress", "Start Address"}, {"endAddress", "End Address"}}, out, level);
    // The fields are split into two calls so that the CIDR lines stand right after the range they
    // describe.
    RenderCidrs(network, out, level);
    RenderFields(network,
                 {{"ipVersion", "IP Version"},
                  {"name", "Name"},
                  {"type", "Type"},
                  {"country", "Country"},
                  {"parentHandle", "Parent"}},
                 out, level);
    RenderHandle(network, out, level);
    RenderStatus(network, out, level);
    RenderEvents(network, "events", out, level);
    RenderEntities(network, out, level);
    RenderTail(network, out, level);
}

void RenderAutnum(const JsonValue& autnum, RenderedRecord& out, int level)
{
    // Start and end each get a line, also when the block is a single number and both are the same.
    RenderFields(autnum,
                 {{"startAutnum", "Start AS Number"},
                  {"endAutnum", "End AS Number"},
                  {"name", "Name"},
                  {"type", "Type"},
                  {"country", "Country"}},
                 out, level);
    RenderHandle(autnum, out, level);
    RenderStatus(autnum, out, level);
    RenderEvents(autnum, "events", out, level);
    RenderEntities(autnum, out, level);
    RenderTail(autnum, out, level);
}

void RenderError(const JsonValue& error, RenderedRecord& out, int level)
{
    RenderFields(error, {{"errorCode", "Error Code"}, {"title", "Title"}}, out, level);
    // The description may be a list; each item becomes a labelled line, unlike the bare text that
    // RenderNotes writes for its descriptions.
    RenderScalars(error, "description", "Description", out, level);
    RenderTail(error, out, level);
}

// Search answers list objects of one class; each shows as a look-up would.
void RenderSearchResults(const JsonValue& answer, RenderedRecord& out, int level)
{
    const struct {
        const char* key;
        RdapClass kind;
    } kResults[] = {{"domainSearchResults", RdapClass::Domain},
                    {"nameserverSearchResults", RdapClass::Nameserver},
                    {"entitySearchResults", RdapClass::Entity},
                    {"ipSearchResults", RdapClass::IpNetwork},
                    {"autnumSearchResults", RdapClass::Autnum}};
    for (const auto& results : kResults) {
        // The list's key decides the class, so a result without objectClassName still renders
        // properly. If it names another class, RenderObject leaves that name unmarked.
        for (const JsonValue* found : TakeAllObjects(answer, results.key)) {
            out.Blank();
            RenderObject(results.kind, *found, out, level);
        }
    }
}

// The fallback for what ClassOf cannot place, such as a search answer that has only a result list:
// it tries the common members first, then the lists of results.
void RenderOther(const JsonValue& object, RenderedRecord& out, int level)
{
    RenderHandle(object, out, level);
    RenderStatus(object, out, level);
    RenderEvents(object, "events", out, level);
    RenderEntities(object, out, level);
    RenderSearchResults(object, out, level);
    RenderTail(object, out, level);
}

// The class that the object's objectClassName names, if it names one.
std::optional<RdapClass> NamedClass(const JsonValue& object)
{
    const struct {
        const char* name;
        RdapClass kind;
    } kClasses[] = {{"domain", RdapClass::Domain},
                    {"nameserver", RdapClass::Nameserver},
                    {"entity", RdapClass::Entity},
                    {"ip network", RdapClass::IpNetwork},
                    {"autnum", RdapClass::Autnum}};
    // A name that is not in the table counts the same as none, which lets ClassOf go on to the
    // members.
    if (const auto name = PeekString(object.Find("objectClassName"))) {
        for (const auto& known : kClasses) {
            if (SameIgnoringAsciiCase(*name, known.name)) {
                return known.kind;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> RangePrefixes(std::string_view start, std::string_view end)
{
    // Stays empty when either address does not parse.
    std::vector<std::string> texts;
    const auto first = ParseIpPrefix(start);
    const auto last = ParseIpPrefix(end);
    if (first && last) {
        for (const IpPrefix& prefix : PrefixesOfRange(*first, *last)) {
            IpPrefix address = prefix;
            // At full length the copy stands for one address, and the prefix's own length is added
            // after it, so a single IPv4 address ends in "/32" too.
            address.length = address.FullLength();
            texts.push_back(address.Text() + "/" + std::to_string(prefix.length));
        }
    }
    return texts;
}

// A known class name wins over everything else. Without one the members decide and the first match
// counts, so the order of the tests matters: an object with errorCode is an error even if it also
// has a startAddress.
RdapClass ClassOf(const JsonValue& object)
{
    if (const auto named = NamedClass(object)) {
        return *named;
    }
    const auto has = [&object](const char* key) { return object.Find(key) != nullptr; };
    if (has("errorCode")) {
        return RdapClass::Error;
    }
    if (has("startAddress")) {
        return RdapClass::IpNetwork;
    }
    if (has("startAutnum")) {
        return RdapClass::Autnum;
    }
    if (has("vcardArray")) {
        return RdapClass::Entity;
    }
    if (has("ldhName") || has("unicodeName")) {
        // Both classes carry these names, so ipAddresses alone tells them apart here: a name
        // without it counts as a domain.
        return has("ipAddresses") ? RdapClass::Nameserver : RdapClass::Domain;
    }
    return RdapClass::Other;
}

void RenderObject(RdapClass kind, const JsonValue& object, RenderedRecord& out, int level)
{
    // The class a heading already says needs no line; any other shows.
    if (NamedClass(object) == kind) {
        // Find cannot give null here, as NamedClass got its class from this very member; when it
        // finds none, the empty result equals no kind.
        object.Find("objectClassName")->shown = true;
    }
    // The caller's kind decides, not the object's own name for itself, so a member of "entities"
    // renders as an entity whatever it says it is.
    switch (kind) {
    case RdapClass::Domain: RenderDomain(object, out, level); return;
    case RdapClass::Nameserver: RenderNameserver(object, out, level); return;
    case RdapClass::Entity: RenderEntity(object, out, level); return;
    case RdapClass::IpNetwork: RenderIpNetwork(object, out, level); return;
    case RdapClass::Autnum: RenderAutnum(object, out, level); return;
    case RdapClass::Error: RenderError(object, out, level); return;
    case RdapClass::Other: RenderOther(object, out, level); return;
    }
}
