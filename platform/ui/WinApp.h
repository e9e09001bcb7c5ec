#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

class CWnd;

// The application object. Exactly one exists while the program runs; its
// InitInstance does the program's work.
class PLATFORM_UI_API CWinApp {
public:
    // Without a name the application is named after its program file.
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // FALSE: the program ends when it returns (the only way this platform runs).
    virtual BOOL InitInstance();
    // The program's exit status after InitInstance.
    virtual int ExitInstance();

    HICON LoadIcon(UINT iconId) const;
    // Controls are drawn three-dimensionally by Qt's style already: nothing to do.
    void Enable3dControlsStatic();

    // The main window: owner of message boxes; cleared when its window goes.
    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;
};

PLATFORM_UI_API CWinApp* AfxGetApp();
PLATFORM_UI_API CWnd* AfxGetMainWnd();

// The application's name: the one given to CWinApp, otherwise the program
// file's name without its extension, with a capital first letter.
PLATFORM_UI_API CString AfxGetAppName();
// The same rule for a given program file path.
PLATFORM_UI_API CString AppNameFromProgramFile(const char* path);

// The result view is built into this platform: always TRUE.
PLATFORM_UI_API BOOL AfxInitRichEdit();

// The program's run: makes the Qt application, runs the application object's
// InitInstance and returns ExitInstance's status.
PLATFORM_UI_API int AfxWinMain(int argc, char** argv);
