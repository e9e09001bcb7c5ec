#pragma once

#include <string>

// What the command line asks of the program: to run (Qt's standard options
// are left for the application object to take), or to answer at once without
// opening a window or needing a display, or to refresh the RDAP bootstrap
// data, also without a window.
enum class CommandLineAction { Run, Help, Version, RefreshRdap, Error };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string error;  // the fault, for Error
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// Prints the help, the version or the fault, or refreshes the RDAP data, and
// gives the exit status: 0 for help, version and a refresh done, 1 when
// standard output cannot be written or the refresh failed, 2 for a fault.
int AnswerCommandLine(const CommandLine& commandLine);
