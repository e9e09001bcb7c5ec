#include "servers/CharsetTable.h"

#include "platform/core/HostName.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr std::size_t kColumns = 3;

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) {
            return parts;
        }
        at = end + 1;
    }
}

// The letters of converter names; the generated table quotes them as they are.
bool IsCharsetNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._:,=+-").find(c) != std::string_view::npos;
}

bool OpensConverter(const std::string& charset)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &error);
    ucnv_close(converter);
    return U_SUCCESS(error);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The row a line holds, or why it holds none.
std::optional<CharsetRow> ReadRow(std::string_view line, std::string& reason)
{
    if (line.find('\0') != std::string_view::npos) {
        reason = "holds a NUL byte; a table must be plain text";
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != kColumns) {
        reason = "expected 3 tab-separated columns, found " + std::to_string(line.empty() ? 0 : fields.size());
        return std::nullopt;
    }
    CharsetRow row{Lower(fields[0]), std::string(fields[1]), std::string(fields[2]), 0};
    if (!IsHostName(row.host)) {
        reason = "host '" + std::string(fields[0]) + "' is not a host name";
        return std::nullopt;
    }
    if (row.charset.empty() || !std::all_of(row.charset.begin(), row.charset.end(), IsCharsetNameCharacter) ||
        !OpensConverter(row.charset)) {
        reason = "charset '" + row.charset + "' is not one the converter opens";
        return std::nullopt;
    }
    return row;
}

}  // namespace

std::vector<CharsetRow> ReadCharsetTable(std::string_view text, const std::function<void(const CharsetFault&)>& fault)
{
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    std::vector<CharsetRow> rows;
    if (text.empty()) {
        fault({1, "the header must be the three columns host, charset, evidence"});
        return rows;
    }
    std::map<std::string, int, std::less<>> lineOfHost;
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (number == 1) {
            if (line == kCharsetTableHeader) {
                continue;
            }
            fault({number, "the header must be the three columns host, charset, evidence"});
        }
        std::string reason;
        std::optional<CharsetRow> row = ReadRow(line, reason);
        if (!row) {
            fault({number, reason});
            continue;
        }
        const auto [earlier, first] = lineOfHost.emplace(row->host, number);
        if (!first) {
            fault({number, "host '" + row->host + "' has a row already, on line " + std::to_string(earlier->second)});
            continue;
        }
        row->line = number;
        rows.push_back(*std::move(row));
    }
    return rows;
}
