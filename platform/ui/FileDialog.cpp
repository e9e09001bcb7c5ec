/*
 * Asks for a file name and turns the answer into the bytes of a full path. DoModal shows Qt's
 * dialog or, while a script is set, lets RunScripted take names from the script. Either way
 * CheckedPath completes and checks the name and puts its questions through NameQuestions, so a
 * script meets the same rules as a user. A refused name leads to another try, not to a cancel.
 */
#include "platform/ui/FileDialog.h"

#include "platform/file/NativePath.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

uiseams::FileDialogScript* g_script = nullptr;

// "label|patterns|...||" as Qt's "label (patterns)" entries.
QStringList NameFiltersOf(const QString& filter)
{
    QStringList entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Labels sit at even places, each followed by its patterns. The closing "||" leaves an empty
    // label, which ends the loop: "Text|*.txt;*.log|All|*||" gives "Text (*.txt *.log)" and "All
    // (*)".
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries;
}

// "*.txt" or ".txt" as the suffix "txt".
QString SuffixOf(const QString& defaultExtension)
{
    QString suffix = defaultExtension;
    // The star goes first, since the dot leads only once the star is gone. An empty extension
    // stays empty, and CheckedPath then appends nothing.
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

// The dialog's own questions about a chosen name, asked of the user or of a test script.
class NameQuestions {
public:
    virtual ~NameQuestions() = default;
    virtual bool Ask(const QString& question) = 0;
    virtual void Tell(const QString& notice) = 0;
};

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A file directly below the root, such as "/a.txt", has its slash at 0 and needs "/" here, as
    // the plain cut would leave an empty path.
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// The bytes of the full path the dialog closes with, or nothing when it stays open.
std::optional<CString> CheckedPath(const QString& chosen, const QString& suffix, DWORD flags, NameQuestions& questions)
{
    QString shown = QFileInfo(chosen).absoluteFilePath();
    // The suffix goes on before the lookups below, so that they judge the final name: with "txt",
    // "notes" becomes "notes.txt" while "notes.md" stays as it is.
    if (!suffix.isEmpty() && QFileInfo(shown).suffix().isEmpty())
        shown += QLatin1Char('.') + suffix;
    const QFileInfo file(shown);
    const NativePath path = NativePathOf(shown);
    if (path.ambiguous) {
        questions.Tell(QStringLiteral("%1\nSeveral files in this folder show under this name.\n"
                                      "Rename one of them or choose another name.")
                           .arg(QDir::toNativeSeparators(shown)));
        return {};
    }
    // With both flags set, the folder is checked first, so that nobody is asked to create a file
    // in a folder that is missing. Both lookups use the native bytes, not the shown text.
    if ((flags & OFN_PATHMUSTEXIST) && !IsFolder(FolderOf(path.bytes))) {
        questions.Tell(QStringLiteral("%1\nThe folder does not exist.\n"
                                      "Check the folder name and try again.")
                           .arg(QDir::toNativeSeparators(file.path())));
        return {};
    }
    if ((flags & OFN_CREATEPROMPT) && !Exists(path.bytes) &&
        !questions.Ask(QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(file.fileName())))
        return {};
    return CString(path.bytes);
}

// Qt's dialog reads and writes its last folder, history and layout in the
// user's and the system's "QtProject" settings. Vantrel keeps no state: those
// settings are placed below a device, where no folder can ever be, so there is
// nothing to read and nowhere to write.
void KeepNoDialogState()
{
    // These paths hold for the whole process, but only for QSettings objects made from now on, so
    // they must be set before the dialog is built.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, nowhere);
}

class ScriptedQuestions : public NameQuestions {
public:
    explicit ScriptedQuestions(uiseams::FileDialogScript& script) : m_script(script) {}

    bool Ask(const QString& question) override
    {
        m_script.questions << question;
        if (m_script.answers.empty())
            return false;
        const bool yes = m_script.answers.front();
        m_script.answers.pop_front();
        return yes;
    }

    void Tell(const QString& notice) override { m_script.questions << notice; }

private:
    uiseams::FileDialogScript& m_script;
};

// Qt's own dialog widgets (no desktop portal), which check a name before closing.
class FileNameDialog : public QFileDialog, private NameQuestions {
public:
    FileNameDialog(QWidget* owner, QString suffix, DWORD flags)
        : QFileDialog(owner), m_suffix(std::move(suffix)), m_flags(flags)
    {
        setOptions(DontUseNativeDialog | DontConfirmOverwrite | HideNameFilterDetails);
        // AnyFile lets through a name that does not exist yet and leaves the decision to
        // CheckedPath.
        setFileMode(AnyFile);
    }

    CString PathName() const { return m_pathName; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // An empty name or a folder's name is Qt's to handle: it stays open or enters the folder.
        if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();
            return;
        }
        const std::optional<CString> path = CheckedPath(files.first(), m_suffix, m_flags, *this);
        if (!path)
            return;
        m_pathName = *path;
        // QFileDialog::accept would look at the selection again, without the suffix added by
        // CheckedPath, so the dialog is closed through QDialog directly.
        QDialog::accept();
    }

private:
    bool Ask(const QString& question) override
    {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    }

    void Tell(const QString& notice) override { QMessageBox::warning(this, windowTitle(), notice); }

    QString m_suffix;
    DWORD m_flags;
    CString m_pathName;
};

}  // namespace

// Null strings become empty ones, which mean no suffix, no preset name and no filters. The texts
// are copied, but the parent is only pointed to and must live until DoModal has returned.
CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_openFileDialog(openFileDialog),
      m_defaultExtension(QString::fromLocal8Bit(defaultExt ? defaultExt : "")),
      m_fileName(QString::fromLocal8Bit(fileName ? fileName : "")),
      m_flags(flags),
      m_filter(QString::fromLocal8Bit(filter ? filter : "")),
      m_parent(parent)
{
}

int CFileDialog::DoModal()
{
    if (g_script)
        return RunScripted();
    KeepNoDialogState();
    FileNameDialog dialog(Owner(), SuffixOf(m_defaultExtension), m_flags);
    dialog.setAcceptMode(m_openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFiltersOf(m_filter));
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    // A cancel leaves m_pathName as an earlier run set it, so GetPathName belongs to this run only
    // after IDOK.
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_pathName = dialog.PathName();
    return IDOK;
}

int CFileDialog::RunScripted()
{
    uiseams::FileDialogScript& script = *g_script;
    ++script.shown;
    script.nameFilters = NameFiltersOf(m_filter);
    ScriptedQuestions questions(script);
    // Each round is one more try in the same dialog: if the first of two names is refused, the
    // second is checked, yet shown has gone up by one only. Names left over wait for the next
    // dialog.
    while (!script.names.empty()) {
        const QString chosen = script.names.front();
        script.names.pop_front();
        const std::optional<CString> path = CheckedPath(chosen, SuffixOf(m_defaultExtension), m_flags, questions);
        if (path) {
            m_pathName = *path;
            return IDOK;
        }
    }
    return IDCANCEL;
}

QWidget* CFileDialog::Owner() const
{
    const CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
    return owner ? owner->Widget() : nullptr;
}

CString CFileDialog::GetPathName() const { return m_pathName; }

void uiseams::SetFileDialogScript(uiseams::FileDialogScript* script) { g_script = script; }
