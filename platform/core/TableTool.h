#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// The steps the build's data-table tools share: a tool takes a data file and
// the file it makes, reads the data whole, names each bad row as
// "file:line: reason" (the form a build log links to) and stops the build
// with a status other than 0 on any fault.
namespace tabletool {

// Reads the data file named first into text: 0, or the tool's exit status
// (2 for a wrong call, 1 for a file that cannot be read) once it is printed.
inline int ReadInput(int argc, char** argv, const char* usage, std::string& text)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 0;
}

inline void ReportFault(const char* input, int line, const std::string& reason)
{
    std::fprintf(stderr, "%s:%d: %s\n", input, line, reason.c_str());
}

// The data file's name without its folders, for the made file's comment.
inline std::string FileName(const char* path)
{
    const std::string name(path);
    return name.substr(name.find_last_of('/') + 1);
}

// Writes the made file whole; the tool's exit status.
inline int WriteOutput(const char* output, const std::string& bytes)
{
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", output);
        return 1;
    }
    return 0;
}

}  // namespace tabletool
