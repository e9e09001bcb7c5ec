#include "query/ReferralServer.h"

#include "platform/core/HostName.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

enum class ValueForm { HostName, WhoisUrl };

struct ReferralKey {
    std::string_view name;
    ValueForm form;
};

constexpr std::array<ReferralKey, 5> kKeys = {{
    {"refer", ValueForm::HostName},
    {"whois", ValueForm::HostName},
    {"Registrar WHOIS Server", ValueForm::HostName},
    {"Whois Server", ValueForm::HostName},
    {"ReferralServer", ValueForm::WhoisUrl},
}};

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// ASCII only, whatever the locale says of other bytes.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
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
    if (asked.ends_with('.'))
        asked.remove_suffix(1);
    return SameIgnoringCase(host, asked);
}

// The value of the line if its key is the one asked for.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !SameIgnoringCase(Trimmed(line.substr(0, colon)), key))
        return std::nullopt;
    return Trimmed(line.substr(colon + 1));
}

std::optional<std::string_view> FirstReferral(std::string_view reply, const ReferralKey& key, std::string_view asked)
{
    for (std::size_t start = 0; start < reply.size();) {
        const std::size_t end = std::min(reply.find('\n', start), reply.size());
        const std::optional<std::string_view> value = ValueOf(reply.substr(start, end - start), key.name);
        if (value) {
            const std::optional<std::string_view> host = HostOfValue(*value, key.form);
            if (host && !IsAskedHost(*host, asked))
                return host;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

CString ReferralServer(const CString& reply, const CString& askedHost)
{
    for (const ReferralKey& key : kKeys) {
        if (const std::optional<std::string_view> host = FirstReferral(reply.Bytes(), key, askedHost.Bytes()))
            return CString(std::string(*host));
    }
    return CString();
}
