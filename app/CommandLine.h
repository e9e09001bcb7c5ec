#pragma once

#include <string>

// What the command line asks of the program: to run (Qt's standard options
// are left for the application object to take), or to answer at once without
// opening a window or needing a display.
enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string error;  // the fault, for Error
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// Prints the help, the version or the fault and gives the exit status:
// 0 for help and version, 1 when standard output cannot be written, 2 for a fault.
int AnswerCommandLine(const CommandLine& commandLine);
