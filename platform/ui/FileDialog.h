#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinTypes.h"

#include <QString>
#include <QStringList>

#include <deque>

class CWnd;
class QWidget;

// Flags of the file dialog, in the common dialogs' numbering.
inline constexpr DWORD OFN_HIDEREADONLY = 0x0004;  // Qt's dialog has no read-only box
inline constexpr DWORD OFN_NOCHANGEDIR = 0x0008;   // Qt's dialog never changes the working directory
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
inline constexpr DWORD OFN_CREATEPROMPT = 0x2000;

// The Open or Save As dialog. A name that exists is accepted without a
// question: nothing here asks before overwriting. The dialog keeps no history
// or other state between runs, in the program or on disk.
class PLATFORM_UI_API CFileDialog {
public:
    // filter: "label|patterns|label|patterns||", patterns separated by ';'.
    // defaultExt is appended to a chosen name that has no extension.
    // Without a parent the main window owns the dialog.
    CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags, const char* filter,
                CWnd* parent = nullptr);

    int DoModal();
    CString GetPathName() const;

private:
    QWidget* Owner() const;
    int RunScripted();

    BOOL m_openFileDialog;
    QString m_defaultExtension;
    QString m_fileName;
    DWORD m_flags;
    QString m_filter;
    CWnd* m_parent;
    CString m_pathName;  // the bytes of the chosen file's path, whatever its name holds
};

namespace uiseams {

// Answers file dialogs instead of showing them and records what they asked.
struct FileDialogScript {
    std::deque<QString> names;  // accepted in turn; when none is left the user cancels
    std::deque<bool> answers;   // to the dialog's questions in turn; none left means no
    int shown = 0;
    QStringList nameFilters;  // of the last dialog shown
    QStringList questions;    // questions and notices, in order
};
// nullptr shows dialogs for real again.
PLATFORM_UI_API void SetFileDialogScript(FileDialogScript* script);

}  // namespace uiseams
