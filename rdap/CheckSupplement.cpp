// Checks the RDAP supplement that ships beside the bootstrap registries and
// copies it where the program finds it in the build tree.
// Usage: check_rdap_supplement supplement.tsv copy.tsv
// A line that is no row, or a row without evidence, stops the build: every
// service the program adds to IANA's must say why it is there.

#include "rdap/SupplementTable.h"

#include "platform/core/TableTool.h"

#include <string>

int main(int argc, char** argv)
{
    std::string text;
    if (const int status = tabletool::ReadInput(argc, argv, "<supplement.tsv> <copy.tsv>", text); status != 0) {
        return status;
    }
    bool failed = false;
    const std::vector<SupplementRow> rows = ReadSupplementTable(text, [&](const TableFault& fault) {
        tabletool::ReportFault(argv[1], fault.line, fault.reason);
        failed = true;
    });
    for (const SupplementRow& row : rows) {
        if (row.evidence.find_first_not_of(" ") == std::string::npos) {
            tabletool::ReportFault(argv[1], row.line, "TLD '" + row.tld + "' has no evidence for its service");
            failed = true;
        }
    }
    if (failed) {
        return 1;
    }
    return tabletool::WriteOutput(argv[2], text);
}
