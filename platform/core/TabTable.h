#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Tables of tab-separated columns under a header line, as the program keeps
// its data files: one row a line, a CR before a line's LF dropped, a last LF
// ending the last line.

// Where a line of a table is not a row, and why.
struct TableFault {
    int line;
    std::string reason;
};

using TableRow = std::function<void(int line, const std::vector<std::string_view>& fields)>;
using TableFaults = std::function<void(const TableFault&)>;

inline std::vector<std::string_view> SplitTableLine(std::string_view text, char separator)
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

// The fault of a first line that is not the header: its column names.
inline std::string HeaderFault(std::string_view header)
{
    std::string names(header);
    for (std::size_t tab = names.find('\t'); tab != std::string::npos; tab = names.find('\t', tab)) {
        names.replace(tab, 1, ", ");
    }
    return "the header must be the columns " + names;
}

// Calls row with each line after the header that holds the header's number
// of columns and no NUL byte; every other line reaches fault, the header too
// when the first line is not it (that line is then read as a row), with
// headerFault as its reason.
inline void ReadTabTable(std::string_view text, std::string_view header, const TableRow& row, const TableFaults& fault,
                         const std::string& headerFault)
{
    const std::size_t columns = SplitTableLine(header, '\t').size();
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        fault({1, headerFault});
        return;
    }
    int number = 0;
    for (std::string_view line : SplitTableLine(text, '\n')) {
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (number == 1) {
            if (line == header) {
                continue;
            }
            fault({number, headerFault});
        }
        if (line.find('\0') != std::string_view::npos) {
            fault({number, "holds a NUL byte; a table must be plain text"});
            continue;
        }
        const std::vector<std::string_view> fields = SplitTableLine(line, '\t');
        if (fields.size() != columns) {
            fault({number, "expected " + std::to_string(columns) + " tab-separated columns, found " +
                               std::to_string(line.empty() ? 0 : fields.size())});
            continue;
        }
        row(number, fields);
    }
}

inline void ReadTabTable(std::string_view text, std::string_view header, const TableRow& row, const TableFaults& fault)
{
    ReadTabTable(text, header, row, fault, HeaderFault(header));
}
