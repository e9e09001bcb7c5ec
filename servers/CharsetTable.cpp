/*
 * Reads the table that gives hosts their charsets. ReadTabTable hands the fields of a line to the
 * take callback, which has ReadRow check them and then keeps the first good row of each host, in
 * table order. A bad line goes to the fault callback and adds no row.
 */
#include "servers/CharsetTable.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/HostName.h"
#include "platform/core/TabTable.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The letters of converter names; the generated table quotes them as they are.
bool IsCharsetNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._:,=+-").find(c) != std::string_view::npos;
}

bool OpensConverter(const std::string& charset)
{
    UErrorCode error = U_ZERO_ERROR;
    // A failed open returns null, which ucnv_close accepts, so both outcomes share one path.
    // U_SUCCESS lets ICU's warnings pass as well.
    UConverter* converter = ucnv_open(charset.c_str(), &error);
    ucnv_close(converter);
    return U_SUCCESS(error);
}

// The row a line's fields hold, or why they hold none.
std::optional<CharsetRow> ReadRow(const std::vector<std::string_view>& fields, std::string& reason)
{
    // Reads three fields unchecked, so the caller must pass at least that many.
    CharsetRow row{AsciiLowered(fields[0]), std::string(fields[1]), std::string(fields[2]), 0};
    if (!IsHostName(row.host)) {
        reason = "host '" + std::string(fields[0]) + "' is not a host name";
        return std::nullopt;
    }
    // all_of holds for an empty range, so an empty name needs its own test.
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
    std::vector<CharsetRow> rows;
    std::map<std::string, int, std::less<>> lineOfHost;
    const auto take = [&](int number, const std::vector<std::string_view>& fields) {
        std::string reason;
        std::optional<CharsetRow> row = ReadRow(fields, reason);
        if (!row) {
            fault({number, reason});
            return;
        }
        const auto [earlier, first] = lineOfHost.emplace(row->host, number);
        if (!first) {
            fault({number, "host '" + row->host + "' has a row already, on line " + std::to_string(earlier->second)});
            return;
        }
        row->line = number;
        rows.push_back(*std::move(row));
    };
    ReadTabTable(
        text, kCharsetTableHeader, take,
        [&](const TableFault& found) {
            fault({found.line, found.reason});
        },
        "the header must be the three columns host, charset, evidence");
    return rows;
}
