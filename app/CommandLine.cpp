/*
 * Turns the program's arguments into one action and carries out the actions that need no window.
 * ReadCommandLine scans from the left and stops at the first help, version, refresh or faulty
 * argument; Qt's options are only checked and stepped over. AnswerCommandLine then acts on the
 * result and gives the exit status.
 */
#include "app/CommandLine.h"
#include "app/RdapRefresh.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// The name is held without its dashes; takesValue tells the scan whether the next argument belongs
// to the option.
struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The standard options of every Qt program, of the platform plugins and of
// Qt Widgets: accepted here, taken and acted on by the application object.
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"qmljsdebugger", true},
    {"testability", false},
};

// Matches the whole name, case included, so abbreviations are not found. The pointer goes into the
// static table and stays valid; null means unknown.
const QtOption* FindQtOption(std::string_view name)
{
    for (const QtOption& option : kQtOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

constexpr const char kHelp[] =
    "Usage: vantrel [QT-OPTION]...\n"
    "Look up domain names, IP addresses and AS numbers over WHOIS and RDAP: a window\n"
    "asks a built-in WHOIS server or a registry's RDAP service and shows its answer.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "      --refresh-rdap\n"
    "                 fetch IANA's four RDAP bootstrap files over HTTPS into\n"
    "                 $XDG_DATA_HOME/vantrel/rdap (~/.local/share/vantrel/rdap), one\n"
    "                 line per file, and exit; nothing is replaced unless all four\n"
    "                 are valid and no older than the copies in use\n"
    "\n"
    "The RDAP group's services come from those files and from a supplement of\n"
    "services they lack (supplement.tsv): each is read from vantrel/rdap in the\n"
    "XDG data folders, your own first; the supplement row by row, IANA's entry\n"
    "winning for a TLD it names. Nothing is downloaded but on --refresh-rdap.\n"
    "\n"
    "Each server group selects the server that serves the query: for a domain name\n"
    "the registry of its longest suffix, for an address or AS number its regional\n"
    "registry. After a failed query to a server that public tables mark replaced or\n"
    "gone, the Result view says so, and its menu offers the server that took over.\n"
    "\n"
    "Qt's standard options, such as -platform, -display and -style, are accepted too.\n"
    "See vantrel(1) for more.\n";

CommandLine Fault(std::string error) { return {CommandLineAction::Error, std::move(error)}; }

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLineAction::Help, {}};
        }
        if (argument == "-v" || argument == "--version") {
            return {CommandLineAction::Version, {}};
        }
        if (argument == "--refresh-rdap") {
            return {CommandLineAction::RefreshRdap, {}};
        }
        // The length test comes first so that an empty argument is never indexed; it also rejects
        // a lone "-".
        if (argument.size() < 2 || argument[0] != '-') {
            return Fault("unexpected argument '" + std::string(argument) + "'");
        }
        // Qt takes its options with one dash or two, the value after a blank or '='.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        // Must be noted before the name is cut: "--style=fusion" gives hasValue true and then the
        // name "style". Without '=' find gives npos, and substr keeps the whole name.
        const bool hasValue = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        const QtOption* option = FindQtOption(name);
        // A flag given a value, such as "-sync=1", is refused just like an unknown name.
        if (option == nullptr || (hasValue && !option->takesValue)) {
            return Fault("unknown option '" + std::string(argument) + "'");
        }
        // The increment runs only for an option whose value is a separate argument, and steps over
        // that value: in "-title --help" the second word is the title, not a call for help. With
        // "-title" last, i reaches argc and the fault is reported.
        if (option->takesValue && !hasValue && ++i == argc) {
            return Fault("option '" + std::string(argument) + "' needs a value");
        }
    }
    // The default CommandLine means Run with no error text.
    return {};
}

int AnswerCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLineAction::Help: std::fputs(kHelp, stdout); break;
    case CommandLineAction::Version: std::printf("vantrel %s\n", VANTREL_VERSION); break;
    // The refresh's own status is returned, past the check of standard output below.
    case CommandLineAction::RefreshRdap: return RefreshRdapData();
    case CommandLineAction::Error:
        std::fprintf(stderr, "vantrel: %s\nTry 'vantrel --help' for more information.\n", commandLine.error.c_str());
        return 2;
    case CommandLineAction::Run: break;
    }
    // Output may sit in the buffer until the flush, so a full disk can show only here. Run prints
    // nothing and takes this path too.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
