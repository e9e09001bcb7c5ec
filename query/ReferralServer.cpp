/*
 * Splits a reply into lines and picks the server it names to ask next. FirstReferrals sends each
 * line through KeyAndValue, KeyRow and HostOfValue and fills one slot per row of kKeys;
 * ReferralServer then takes the first filled slot, so the table's order decides and not the order
 * of the lines. The pieces are views into the reply's text until the chosen host is copied.
 */
#include "query/ReferralServer.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/HostName.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

enum class ValueForm { HostName, WhoisUrl };

struct ReferralKey {
    std::string_view name;
    ValueForm form;
};

// Row order is priority, and the pass in FirstReferrals ends early on the first row alone.
constexpr std::array<ReferralKey, 5> kKeys = {{
    {"refer", ValueForm::HostName},
    {"whois", ValueForm::HostName},
    {"Registrar WHOIS Server", ValueForm::HostName},
    {"Whois Server", ValueForm::HostName},
    {"ReferralServer", ValueForm::WhoisUrl},
}};

std::string_view Trimmed(std::string_view text)
{
    // Lines are split at the newline, so a CR LF ending leaves a CR here to trim.
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The host a value names, a final dot dropped.
std::optional<std::string_view> HostName(std::string_view name)
{
    if (name.ends_with('.'))
        name.remove_suffix(1);
    if (!IsHostName(name))
        return std::nullopt;
    return name;
}

// whois://HOST, whois://HOST:43, either with a final slash.
std::optional<std::string_view> HostOfWhoisUrl(std::string_view url)
{
    constexpr std::string_view kScheme = "whois://";
    if (!StartsWithIgnoringCase(url, kScheme))
        return std::nullopt;
    url.remove_prefix(kScheme.size());
    // The slash goes first, since it follows the port: "HOST:43/" becomes "HOST:43", then "HOST".
    if (url.ends_with('/'))
        url.remove_suffix(1);
    if (url.ends_with(":43"))
        url.remove_suffix(3);
    return HostName(url);
}

std::optional<std::string_view> HostOfValue(std::string_view value, ValueForm form)
{
    return form == ValueForm::HostName ? HostName(value) : HostOfWhoisUrl(value);
}

bool IsAskedHost(std::string_view host, std::string_view asked)
{
    // HostName has already dropped such a dot from host, so both sides compare alike.
    if (asked.ends_with('.'))
        asked.remove_suffix(1);
    return SameIgnoringAsciiCase(host, asked);
}

// The key of the line, and the value after its colon; none without a colon.
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::pair{Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1))};
}

// The row of kKeys that names the key, or kKeys.size().
std::size_t KeyRow(std::string_view key)
{
    const auto row = std::find_if(kKeys.begin(), kKeys.end(),
                                  [key](const ReferralKey& known) { return SameIgnoringAsciiCase(key, known.name); });
    return static_cast<std::size_t>(row - kKeys.begin());
}

// The first host each key names, other than the host asked, in one pass over
// the reply; the pass ends early once the first key has one.
std::array<std::optional<std::string_view>, kKeys.size()> FirstReferrals(std::string_view reply, std::string_view asked)
{
    std::array<std::optional<std::string_view>, kKeys.size()> found;
    for (std::size_t start = 0; start < reply.size() && !found.front();) {
        // Without a newline find gives npos, and min turns that into the end of the reply, so an
        // unfinished last line counts too.
        const std::size_t end = std::min(reply.find('\n', start), reply.size());
        const auto line = KeyAndValue(reply.substr(start, end - start));
        start = end + 1;
        if (!line)
            continue;
        const std::size_t row = KeyRow(line->first);
        // A filled slot is kept; a line whose value was unusable left it empty, so a later line
        // with that key can still fill it.
        if (row == kKeys.size() || found[row])
            continue;
        const std::optional<std::string_view> host = HostOfValue(line->second, kKeys[row].form);
        if (host && !IsAskedHost(*host, asked))
            found[row] = host;
    }
    return found;
}

}  // namespace

CString ReferralServer(const CString& reply, const CString& askedHost)
{
    for (const std::optional<std::string_view>& host : FirstReferrals(reply.Bytes(), askedHost.Bytes())) {
        if (host)
            return CString(std::string(*host));
    }
    return CString();
}
