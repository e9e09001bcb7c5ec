// Turns the charsets' data file into the C++ table behind BuiltInCharsets().
// Usage: generate_charset_table charsets.tsv CharsetRows.cpp
// A line that is no row, or a row without evidence, stops the build: the
// table must hold exactly what the file says.

#include "servers/CharsetTable.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

void Fail(const char* input, int line, const std::string& reason)
{
    std::fprintf(stderr, "%s:%d: %s\n", input, line, reason.c_str());
}

std::string TableCode(const std::vector<CharsetRow>& rows, const std::string& sourceName)
{
    std::ostringstream code;
    code << "// Generated at build time from " << sourceName << ". Edit the data file, not this one.\n\n"
         << "#include \"servers/CharsetTable.h\"\n\nnamespace {\n\nconstexpr BuiltInCharset kRows[] = {\n";
    for (const CharsetRow& row : rows) {
        code << "    {\"" << row.host << "\", \"" << row.charset << "\"},\n";
    }
    code << "};\n\n}  // namespace\n\nstd::span<const BuiltInCharset> BuiltInCharsets() { return kRows; }\n";
    return code.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <charsets.tsv> <file.cpp>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool failed = false;
    const std::vector<CharsetRow> rows = ReadCharsetTable(text, [&](const CharsetFault& fault) {
        Fail(argv[1], fault.line, fault.reason);
        failed = true;
    });
    for (const CharsetRow& row : rows) {
        if (row.evidence.empty()) {
            Fail(argv[1], row.line, "host '" + row.host + "' has no evidence for its charset");
            failed = true;
        }
    }
    if (failed) {
        return 1;
    }
    const std::string name = std::string(argv[1]).substr(std::string(argv[1]).find_last_of('/') + 1);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << TableCode(rows, name);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
