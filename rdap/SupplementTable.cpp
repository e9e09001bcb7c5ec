#include "rdap/SupplementTable.h"

#include "platform/core/AsciiCase.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr std::size_t kLongestLabel = 63;
constexpr std::string_view kHttps = "https://";

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// One DNS label of a top-level domain: letters, digits and inner hyphens,
// starting with a letter, so "xn--" labels pass and numbers do not.
bool IsTopLevelLabel(std::string_view tld)
{
    return !tld.empty() && tld.size() <= kLongestLabel && tld.front() >= 'a' && tld.front() <= 'z' &&
           IsLetterOrDigit(tld.back()) &&
           std::all_of(tld.begin(), tld.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

// The characters a URL path may hold as they stand (RFC 3986), "%" for its escapes.
bool IsPathCharacter(char c)
{
    return IsLetterOrDigit(AsciiLower(c)) || std::string_view("-._~!$&'()*+,;=:@/%").find(c) != std::string_view::npos;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A URL's host as the bootstrap's base URLs may name it: dotted labels of
// letters, digits and inner hyphens (a dotted quad among them), or an IPv6
// address in brackets.
bool IsUrlHost(std::string_view host)
{
    if (host.starts_with('[')) {
        return host.size() > 2 && host.ends_with(']') && std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
                   return IsLetterOrDigit(AsciiLower(c)) || c == ':' || c == '.';
               });
    }
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > kLongestLabel || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(),
                         [](char c) { return IsLetterOrDigit(AsciiLower(c)) || c == '-'; })) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

// "https://" with a host (and maybe a port), a path ending in "/", and
// nothing more: no user, no query, no fragment.
bool IsBaseUrl(std::string_view url)
{
    if (!url.starts_with(kHttps) || !url.ends_with('/')) {
        return false;
    }
    const std::string_view rest = url.substr(kHttps.size());
    const std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (!IsDigits(port) || port.size() > 5) {
            return false;
        }
        host = host.substr(0, colon);
    }
    const std::string_view path = rest.substr(slash);
    return IsUrlHost(host) && std::all_of(path.begin(), path.end(), IsPathCharacter);
}

// The row of a line's fields, or why they make none.
std::optional<SupplementRow> ReadRow(const std::vector<std::string_view>& fields, std::string& reason)
{
    SupplementRow row{AsciiLowered(fields[0]), std::string(fields[1]), std::string(fields[2]), 0};
    if (!IsTopLevelLabel(row.tld)) {
        reason = "TLD '" + std::string(fields[0]) + "' is not one label of letters, digits and inner hyphens";
        return std::nullopt;
    }
    if (!IsBaseUrl(row.baseUrl)) {
        reason = "base URL '" + row.baseUrl + "' is not an https URL with a host, ending in '/'";
        return std::nullopt;
    }
    return row;
}

}  // namespace

std::vector<SupplementRow> ReadSupplementTable(std::string_view text, const TableFaults& fault)
{
    std::vector<SupplementRow> rows;
    std::map<std::string, int, std::less<>> lineOfTld;
    const auto take = [&](int number, const std::vector<std::string_view>& fields) {
        std::string reason;
        std::optional<SupplementRow> row = ReadRow(fields, reason);
        if (!row) {
            fault({number, reason});
            return;
        }
        const auto [earlier, first] = lineOfTld.emplace(row->tld, number);
        if (!first) {
            fault({number, "TLD '" + row->tld + "' has a row already, on line " + std::to_string(earlier->second)});
            return;
        }
        row->line = number;
        rows.push_back(*std::move(row));
    };
    ReadTabTable(text, kSupplementHeader, take, fault);
    return rows;
}
