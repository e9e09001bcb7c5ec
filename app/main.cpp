#include "app/CommandLine.h"
#include "app/QueryApp.h"
#include "resources/VantrelResources.h"

#include <QGuiApplication>

// The one application object, named after the program file.
CQueryApp theApp;

int main(int argc, char** argv)
{
    const CommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.action != CommandLineAction::Run) {
        return AnswerCommandLine(commandLine);
    }
    // Shells match the window to the desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(VANTREL_APP_ID);
    AfxSetResourceModule(VantrelResources());
    return AfxWinMain(argc, argv);
}
