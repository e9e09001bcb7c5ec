// Turns the charsets' data file into the C++ table behind BuiltInCharsets().
// Usage: generate_charset_table charsets.tsv CharsetRows.cpp
// A line that is no row, or a row without evidence, stops the build: the
// table must hold exactly what the file says.

#include "servers/CharsetTable.h"

#include "platform/core/TableTool.h"

#include <sstream>
#include <string>

namespace {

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
    std::string text;
    if (const int status = tabletool::ReadInput(argc, argv, "<charsets.tsv> <file.cpp>", text); status != 0) {
        return status;
    }
    bool failed = false;
    const std::vector<CharsetRow> rows = ReadCharsetTable(text, [&](const CharsetFault& fault) {
        tabletool::ReportFault(argv[1], fault.line, fault.reason);
        failed = true;
    });
    for (const CharsetRow& row : rows) {
        if (row.evidence.empty()) {
            tabletool::ReportFault(argv[1], row.line, "host '" + row.host + "' has no evidence for its charset");
            failed = true;
        }
    }
    if (failed) {
        return 1;
    }
    return tabletool::WriteOutput(argv[2], TableCode(rows, tabletool::FileName(argv[1])));
}
