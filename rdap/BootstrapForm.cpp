/*
 * Checks a registry's text strictly against the form expected of its kind, and reads and compares
 * publication dates. CheckBootstrapForm parses the text, then tests the top-level members, then
 * each service, and stops at the first fault, which it words for the user. The order matters: the
 * later steps dereference members that TopFault has found present and of the right type.
 * PublicationOf asks only for a date in the form, so it also serves a text that fails the other
 * rules.
 */
#include "rdap/BootstrapForm.h"

#include "rdap/AsnRange.h"
#include "rdap/IpPrefix.h"
#include "rdap/JsonTree.h"

#include <algorithm>
#include <optional>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); }

// Lower-case labels of letters, digits and inner hyphens, dotted.
bool IsDomainEntry(std::string_view entry)
{
    for (std::size_t start = 0;;) {
        const std::size_t dot = entry.find('.', start);
        // Without a further dot the length is npos and the label is the rest of the text. "co.uk"
        // gives "co", then "uk" from position 3; "com." ends in an empty label and fails.
        const std::string_view label = entry.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || !IsLetterOrDigit(label.front()) || !IsLetterOrDigit(label.back()) ||
            !std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; })) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

bool IsPrefixEntry(std::string_view entry, bool v6)
{
    const auto prefix = ParseIpPrefix(entry);
    // The slash is asked for separately, so a bare address is refused whatever the parser makes of
    // it.
    return entry.find('/') != std::string_view::npos && prefix && prefix->v6 == v6;
}

bool IsEntry(std::string_view entry, BootstrapKind kind)
{
    switch (kind) {
    case BootstrapKind::Dns: return IsDomainEntry(entry);
    case BootstrapKind::Ipv4: return IsPrefixEntry(entry, false);
    case BootstrapKind::Ipv6: return IsPrefixEntry(entry, true);
    case BootstrapKind::Asn: return ParseAsnRange(entry).has_value();
    }
    return false;
}

// http:// or https://, an authority, and a path ending in "/", all printable ASCII.
bool IsBaseUrl(std::string_view url)
{
    // The length of the scheme, which is where the authority starts; 0 means neither scheme
    // matched.
    const std::size_t start = url.starts_with("https://") ? 8 : url.starts_with("http://") ? 7 : 0;
    const std::size_t slash = start == 0 ? std::string_view::npos : url.find('/', start);
    // A slash right at the start would mean an empty authority. The character test also drops
    // bytes above 0x7f whether char is signed or not: as signed they are negative and fail the
    // first comparison.
    return slash != std::string_view::npos && slash > start && url.ends_with('/') &&
           std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// "YYYY-MM-DDTHH:MM:SS", maybe a fraction of a second, then "Z".
bool IsPublication(std::string_view date)
{
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    // At least 20 characters, the pattern's 19 and the "Z", so the loop below cannot index past
    // the end of the date.
    if (date.size() < kPattern.size() + 1 || !date.ends_with('Z')) {
        return false;
    }
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        if (kPattern[i] == 'd' ? !IsDigit(date[i]) : date[i] != kPattern[i]) {
            return false;
        }
    }
    // What lies between the seconds and the "Z": a date of 23 characters ending in "03.25Z" leaves
    // 23 - 19 - 1 = 3 of them, ".25". A lone "." is refused by the size test below.
    const std::string_view fraction = date.substr(kPattern.size(), date.size() - kPattern.size() - 1);
    return fraction.empty() ||
           (fraction.size() > 1 && fraction[0] == '.' && std::all_of(fraction.begin() + 1, fraction.end(), IsDigit));
}

// The strings of a non-empty array of strings, or nothing.
std::optional<std::vector<std::string_view>> StringList(const JsonValue& value)
{
    if (value.type != JsonValue::Type::Array || value.members.empty()) {
        return std::nullopt;
    }
    // The views point into the parse tree, which has to outlive the list.
    std::vector<std::string_view> strings;
    for (const JsonMember& item : value.members) {
        if (item.value.type != JsonValue::Type::String) {
            return std::nullopt;
        }
        strings.push_back(item.value.text);
    }
    return strings;
}

// The fault of one service, "" for none; https tells whether it has an https URL.
std::string ServiceFault(const JsonValue& service, BootstrapKind kind, bool& https)
{
    if (service.type != JsonValue::Type::Array || service.members.size() != 2) {
        return "is not [[entries], [base URLs]]";
    }
    const auto entries = StringList(service.members[0].value);
    const auto urls = StringList(service.members[1].value);
    if (!entries || !urls) {
        return "is not two lists of strings";
    }
    for (const std::string_view entry : *entries) {
        if (!IsEntry(entry, kind)) {
            return "entry '" + std::string(entry) + "' is not one of this registry";
        }
    }
    for (const std::string_view url : *urls) {
        if (!IsBaseUrl(url)) {
            return "base URL '" + std::string(url) + "' is not http or https ending in '/'";
        }
        https = https || url.starts_with("https://");
    }
    return {};
}

// An empty result promises the caller that "publication" is a string in the form and "services" a
// filled array, so it may use both without checking again. Members other than the four known ones
// are a fault, not ignored.
std::string TopFault(const JsonValue& root)
{
    for (const JsonMember& member : root.members) {
        if (member.key != "description" && member.key != "publication" && member.key != "services" &&
            member.key != "version") {
            return "unknown member '" + member.key + "'";
        }
    }
    const JsonValue* version = root.Find("version");
    if (version == nullptr || version->type != JsonValue::Type::String || version->text != "1.0") {
        return "version is not \"1.0\"";
    }
    const JsonValue* publication = root.Find("publication");
    if (publication == nullptr || publication->type != JsonValue::Type::String || !IsPublication(publication->text)) {
        return "no publication date of the form 2026-07-23T02:00:03Z";
    }
    const JsonValue* services = root.Find("services");
    if (services == nullptr || services->type != JsonValue::Type::Array || services->members.empty()) {
        return "no list of services";
    }
    return {};
}

BootstrapForm Fault(std::string fault)
{
    BootstrapForm form;
    form.fault = std::move(fault);
    return form;
}

}  // namespace

BootstrapForm CheckBootstrapForm(std::string_view text, BootstrapKind kind)
{
    const JsonParse parse = ParseJson(text);
    if (!parse.complete || parse.root.type != JsonValue::Type::Object) {
        return Fault("not a JSON object");
    }
    if (std::string fault = TopFault(parse.root); !fault.empty()) {
        return Fault(std::move(fault));
    }
    // Find cannot give null here, as TopFault has passed.
    const JsonValue& services = *parse.root.Find("services");
    bool https = false;
    for (std::size_t i = 0; i < services.members.size(); ++i) {
        if (std::string fault = ServiceFault(services.members[i].value, kind, https); !fault.empty()) {
            // Counted from 1 for the reader: index 0 is "service 1".
            return Fault("service " + std::to_string(i + 1) + " " + fault);
        }
    }
    // Judged over the whole registry, after the loop: a single service with http URLs alone is no
    // fault.
    if (!https) {
        return Fault("no service with an https base URL");
    }
    BootstrapForm form;
    form.publication = parse.root.Find("publication")->text;
    form.services = services.members.size();
    return form;
}

std::string PublicationOf(std::string_view text)
{
    const JsonParse parse = ParseJson(text);
    const JsonValue* publication =
        parse.complete && parse.root.type == JsonValue::Type::Object ? parse.root.Find("publication") : nullptr;
    // The text is copied into the returned string, as the tree it belongs to ends with this
    // function.
    return publication != nullptr && publication->type == JsonValue::Type::String && IsPublication(publication->text)
               ? publication->text
               : std::string();
}

// The seconds compare as text; a fraction, padded to the same length, after them.
bool PublishedBefore(const std::string& date, const std::string& other)
{
    constexpr std::size_t kSeconds = 19;
    const auto seconds = [](const std::string& d) { return std::string_view(d).substr(0, kSeconds); };
    if (seconds(date) != seconds(other)) {
        // Text order is time order here, because the fields have fixed widths and run from year to
        // second. Both dates must be in the form: substr throws on one shorter than 19 characters.
        return seconds(date) < seconds(other);
    }
    const auto fraction = [](const std::string& d) {
        std::string_view rest = std::string_view(d).substr(kSeconds);  // "Z" or ".123Z"
        rest.remove_suffix(rest.ends_with('Z') ? 1 : 0);
        rest.remove_prefix(rest.starts_with('.') ? 1 : 0);
        return std::string(rest);
    };
    std::string a = fraction(date);
    std::string b = fraction(other);
    // Padding makes digits of different precision comparable: ".5Z" against ".123Z" becomes "500"
    // against "123", so the first is the later one. A missing fraction becomes zeros and equals
    // ".0Z".
    a.resize(std::max(a.size(), b.size()), '0');
    b.resize(a.size(), '0');
    return a < b;
}
