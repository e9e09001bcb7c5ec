// Checks the RDAP supplement that ships beside the bootstrap registries and
// copies it where the program finds it in the build tree.
// Usage: check_rdap_supplement supplement.tsv copy.tsv
// A line that is no row, or a row without evidence, stops the build: every
// service the program adds to IANA's must say why it is there.

#include "rdap/SupplementTable.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Fail(const char* input, int line, const std::string& reason)
{
    std::fprintf(stderr, "%s:%d: %s\n", input, line, reason.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <supplement.tsv> <copy.tsv>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool failed = false;
    const std::vector<SupplementRow> rows = ReadSupplementTable(text, [&](const TableFault& fault) {
        Fail(argv[1], fault.line, fault.reason);
        failed = true;
    });
    for (const SupplementRow& row : rows) {
        if (row.evidence.find_first_not_of(" ") == std::string::npos) {
            Fail(argv[1], row.line, "TLD '" + row.tld + "' has no evidence for its service");
            failed = true;
        }
    }
    if (failed) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
