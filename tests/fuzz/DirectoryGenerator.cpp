// The directory table's generator (a CMake script run at build time) on any
// data file. It either stops with a reason that names the file and line, and
// writes no table, or writes a table made of the same fixed code as the real
// table's and string literals that are each a validated host name.
//
// The script runs in a child process, so this target sees no coverage inside
// it: the fuzzer mutates the seeds blindly, at the speed CMake starts.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string errors;
};

struct Workspace {
    fs::path folder;
    fs::path input;
    fs::path output;
    fs::path errors;
    std::set<std::string> fixedLines;
};

Workspace* workspace = nullptr;

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "directory generator: %s\n", what);
        std::abort();
    }
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Run Generate(const fs::path& input)
{
    fs::remove(workspace->output);
    const std::string inputArg = "-DINPUT=" + input.string();
    const std::string outputArg = "-DOUTPUT=" + workspace->output.string();
    const char* argv[] = {VANTREL_CMAKE_COMMAND,       inputArg.c_str(), outputArg.c_str(), "-P",
                          VANTREL_DIRECTORY_GENERATOR, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, workspace->errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    Require(spawned == 0, "cmake could not be started");
    int status = 0;
    // libFuzzer's own timer signals interrupt the wait.
    pid_t waited = 0;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    Require(waited == child, "cmake could not be waited for");
    return Run{status, ReadAll(workspace->errors)};
}

// A line of a generated table that holds a host name.
bool IsHostLine(const std::string& line)
{
    static const std::regex host(R"(    "[a-z0-9-]+(\.[a-z0-9-]+)+",)");
    return std::regex_match(line, host);
}

std::set<std::string> FixedLinesOf(const std::string& table)
{
    std::set<std::string> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (!IsHostLine(line)) {
            lines.insert(line);
        }
    }
    return lines;
}

void CheckRejection(const Run& run)
{
    Require(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0, "cmake did not exit with a failure");
    Require(!fs::exists(workspace->output), "a rejected file still left a table");
    // Only the script's own reasons, never an error of a CMake command it calls.
    const std::regex reason(" " + workspace->input.string() + R"(:[0-9]+: [^\n]+)");
    Require(std::regex_search(run.errors, reason), "the failure names no line of the data file");
    // CMake opens each error's line with "CMake Error"; the quoted rows of the
    // file may hold those words too, but never a line break.
    std::size_t errors = 0;
    std::size_t fromMessage = 0;
    std::istringstream lines(run.errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("CMake Error", 0) == 0) {
            ++errors;
            fromMessage += line.ends_with("(message):") ? 1 : 0;
        }
    }
    Require(errors == 1 && fromMessage == 1, "cmake stopped on its own error");
}

void CheckTable()
{
    std::istringstream in(ReadAll(workspace->output));
    for (std::string line; std::getline(in, line);) {
        Require(IsHostLine(line) || workspace->fixedLines.contains(line), "the table holds a line of unknown code");
    }
}

void RemoveWorkspace()
{
    std::error_code ignored;
    fs::remove_all(workspace->folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Workspace place;
    std::string pattern = (fs::temp_directory_path() / "directory-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    place.folder = pattern;
    place.input = place.folder / "directory.tsv";
    place.output = place.folder / "DirectoryTable.cpp";
    place.errors = place.folder / "errors.txt";
    workspace = &place;
    std::atexit(RemoveWorkspace);

    const Run real = Generate(VANTREL_DIRECTORY_DATA);
    Require(WIFEXITED(real.status) && WEXITSTATUS(real.status) == 0, "the real data file was rejected");
    place.fixedLines = FixedLinesOf(ReadAll(place.output));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(workspace->input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Run run = Generate(workspace->input);
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) {
        CheckTable();
    } else {
        CheckRejection(run);
    }
    return 0;
}
