#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The charsets that some WHOIS servers answer in, kept as tab-separated tables
// of three columns under a header line: host, charset (as ICU names it), and
// the public evidence for it. The program's own table is built from
// servers/data/charsets.tsv; it is not part of Dalvoc's interface.

inline constexpr std::string_view kCharsetTableHeader = "host\tcharset\tevidence";

struct CharsetRow {
    std::string host;  // in lower case
    std::string charset;
    std::string evidence;
    int line = 0;  // where it stands in its table
};

// Where a line of a table is not a row, and why.
struct CharsetFault {
    int line;
    std::string reason;
};

// The rows of a table's text: each line after the header whose host is a host
// name (taken in lower case) and whose charset a converter opens, the first
// row of each host. Every other line reaches fault, the header too if it is
// missing (the first line is then read as a row).
std::vector<CharsetRow> ReadCharsetTable(std::string_view text, const std::function<void(const CharsetFault&)>& fault);

struct BuiltInCharset {
    const char* host;
    const char* charset;
};

// The program's own table, generated at build time.
std::span<const BuiltInCharset> BuiltInCharsets();
