/*
 * Tests the dialog for choosing a file to save, in two ways. The parameterised cases hand uiseams
 * a script of typed names and answers and then compare what the dialog returned and asked. The
 * other tests open Qt's dialog and drive it from a callback that runs while DoModal blocks. All of
 * them work on files in a temporary folder and compare chosen paths as raw bytes, because
 * different bytes can decode to the same shown name. The last fixture also gives Qt a private
 * home, to see whether the dialog touches its stored state.
 */
#include "platform/ui/FileDialog.h"
#include "tests/support/DialogRun.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The create prompt is behind the question about a new name, the path check behind the refusal of
// missing/new.txt, and OFN_NOCHANGEDIR behind the comparison of the working directory.
constexpr DWORD kSaveFlags = OFN_CREATEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
// Pairs of label and pattern separated by bars, with a double bar at the end. Qt wants the pattern
// in parentheses after the label, so this one becomes "Text Files (*.txt) (*.txt)".
constexpr char kFilter[] = "Text Files (*.txt)|*.txt||";

class FileDialogFolder : public ::testing::Test {
protected:
    // A lone 0xe9 or 0xe8 is not valid UTF-8 and decodes to the replacement character. The last
    // two names therefore look the same once decoded, while the caf name stays the only one of its
    // shape.
    static constexpr const char* kNames[] = {"old.txt", "caf\xe9.txt", "x\xe9.txt", "x\xe8.txt"};

    // Names that are not UTF-8 too, two of which the dialog shows alike.
    void SetUp() override
    {
        for (const char* name : kNames) {
            // The POSIX call takes the bytes as they are. A QString could not carry a lone 0xe9
            // through to the file system.
            const int file = ::open(Bytes(name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
            // half-filled folder.
            ASSERT_GE(file, 0) << name;
            ::close(file);
        }
    }

    // Qt could not remove the names that are not UTF-8 by the names it shows.
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so these files are gone by the time
        // m_folder removes its directory.
        for (const char* name : kNames)
            ::unlink(Bytes(name).c_str());
    }

    // The name as the dialog shows it, and the bytes of its path.
    QString Path(const char* name) const { return m_folder.filePath(QFile::decodeName(name)); }
    // Joined from bytes and not derived from Path, since decoding loses which byte stood behind a
    // replacement character.
    std::string Bytes(const char* name) const { return m_folder.path().toStdString() + '/' + name; }

    QTemporaryDir m_folder;
};

// What the user does in turn, and what the dialog then does.
struct ScriptCase {
    const char* name;
    // May lack an extension or name a subfolder. Once the names run out the dialog counts as
    // cancelled, so an empty list is a plain cancel.
    std::vector<const char*> typed;  // names in the folder, in turn
    // Replies to the questions in order, true for yes. After a no the script goes on to its next
    // name.
    std::deque<bool> answers;
    int result;
    const char* pathName;  // in the folder, when the result is IDOK
    int questions;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class FileDialogScriptTest : public FileDialogFolder, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FileDialogScriptTest, ChecksTheChosenNameBeforeClosing)
{
    uiseams::FileDialogScript script;
    for (const char* typed : GetParam().typed)
        script.names.push_back(Path(typed));
    script.answers = GetParam().answers;
    // The script is a local whose address is handed over, so it is unset right after DoModal,
    // before any check. Keep ASSERT macros out of the lines between, as they would return with the
    // address still set.
    uiseams::SetFileDialogScript(&script);
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    const int result = dialog.DoModal();
    uiseams::SetFileDialogScript(nullptr);

    EXPECT_EQ(result, GetParam().result);
    if (result == IDOK) {
        EXPECT_EQ(dialog.GetPathName().Bytes(), Bytes(GetParam().pathName));
    }
    // Stays at one even when two names are typed: a refused name leaves the same dialog open and
    // does not show another.
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.nameFilters, QStringList{"Text Files (*.txt) (*.txt)"});
    EXPECT_EQ(script.questions.size(), GetParam().questions);
    // Saying yes only accepts the name. Creating the file is left to the caller.
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
}

// "old" has no extension, gets .txt and then matches old.txt, so nothing is asked; "new.log" keeps
// its own and is new, so one question comes. "x\xe9.txt" decodes to the same text as its twin, so
// the dialog cannot tell which file is meant and refuses it, even with a yes waiting. The bytes ef
// bf bd are the valid UTF-8 form of the replacement character itself, and as no file matches that
// name it passes as an ordinary new one.
INSTANTIATE_TEST_SUITE_P(
    Names, FileDialogScriptTest,
    ::testing::Values(
        ScriptCase{"ExistingAcceptedWithoutQuestion", {"old.txt"}, {}, IDOK, "old.txt", 0},
        ScriptCase{"DefaultExtensionAdded", {"old"}, {}, IDOK, "old.txt", 0},
        ScriptCase{"OwnExtensionKept", {"new.log"}, {true}, IDOK, "new.log", 1},
        ScriptCase{"NewConfirmed", {"new.txt"}, {true}, IDOK, "new.txt", 1},
        ScriptCase{"NewRefusedThenCancelled", {"new.txt"}, {false}, IDCANCEL, "", 1},
        ScriptCase{"NewRefusedThenExisting", {"new.txt", "old.txt"}, {false}, IDOK, "old.txt", 1},
        ScriptCase{"MissingFolderRefused", {"missing/new.txt"}, {true}, IDCANCEL, "", 1},
        ScriptCase{"NotUtf8Existing", {"caf\xe9.txt"}, {}, IDOK, "caf\xe9.txt", 0},
        ScriptCase{"NotUtf8DefaultExtensionAdded", {"caf\xe9"}, {}, IDOK, "caf\xe9.txt", 0},
        ScriptCase{"ShownAlikeRefused", {"x\xe9.txt"}, {true}, IDCANCEL, "", 1},
        ScriptCase{"NewWithReplacementCharacter", {"new\xef\xbf\xbd.txt"}, {true}, IDOK, "new\xef\xbf\xbd.txt", 1},
        ScriptCase{"Cancelled", {}, {}, IDCANCEL, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the next message box that opens while the dialog runs.
class BoxAnswer {
public:
    // Must be constructed before the step that opens the box, because that step does not return
    // until the box is answered. The box has to offer `button`, as QMessageBox::button returns
    // null for one it lacks.
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        testsupport::WhenNextModalRuns([this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Read before the click, which closes the box.
            text = box->text();
            box->button(button)->click();
        });
    }

    // Stays empty when no box opened, which is how tests tell that nothing was asked.
    std::optional<QString> text;
};

// Presses the dialog's Save button.
void Accept(QFileDialog& shown) { static_cast<QDialog&>(shown).accept(); }

// Runs the real dialog; `user` acts on it once it is on screen.
template <typename User>
int RunRealDialog(CFileDialog& dialog, User user)
{
    // Registered first because DoModal blocks until the dialog closes. If the active modal widget
    // is not a QFileDialog, `user` is not called, so a test that checks inside it should also
    // check that it ran.
    testsupport::WhenNextModalRuns([user] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown)
            user(*shown);
    });
    return dialog.DoModal();
}

TEST_F(FileDialogFolder, RealDialogOffersTheFilterAndAsksBeforeCreating)
{
    const QString workingDirectory = QDir::currentPath();
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    // Shows that the callback ran; otherwise the expectations inside it could be skipped
    // unnoticed.
    bool inspected = false;
    std::optional<QString> question;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        inspected = true;
        EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(shown.nameFilters(), QStringList{"Text Files (*.txt) (*.txt)"});
        EXPECT_TRUE(shown.testOption(QFileDialog::DontUseNativeDialog));
        // Hides the last parenthesised pattern, so the user sees "Text Files (*.txt)" and not the
        // pattern twice.
        EXPECT_TRUE(shown.testOption(QFileDialog::HideNameFilterDetails));
        shown.setDirectory(m_folder.path());
        // Typed without an extension, so finding "new.txt" in the question shows that the
        // extension is added before the user is asked.
        shown.selectFile("new");
        BoxAnswer answer(QMessageBox::Yes);
        Accept(shown);
        // Already set at this point, since the box runs and closes within Accept.
        question = answer.text;
    });
    EXPECT_TRUE(inspected);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName().Bytes(), Bytes("new.txt"));
    ASSERT_TRUE(question.has_value());
    EXPECT_TRUE(question->contains("new.txt"));
    EXPECT_EQ(QDir::currentPath(), workingDirectory);
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
}

TEST_F(FileDialogFolder, RealDialogTakesAnExistingNameWithoutAQuestion)
{
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    std::optional<QString> question;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        shown.setDirectory(m_folder.path());
        shown.selectFile("old.txt");
        // With No waiting, an unexpected question would also keep the dialog from returning IDOK.
        BoxAnswer answer(QMessageBox::No);
        Accept(shown);
        question = answer.text;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName().Bytes(), Bytes("old.txt"));
    EXPECT_FALSE(question.has_value());
}

TEST_F(FileDialogFolder, RealDialogGivesTheBytesOfANameThatIsNotUtf8)
{
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    std::optional<QString> question;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        shown.setDirectory(m_folder.path());
        // The dialog gets the name with a replacement character in it and has to find its way back
        // to the 0xe9 on disk.
        shown.selectFile(QFile::decodeName("caf\xe9.txt"));
        BoxAnswer answer(QMessageBox::Yes);
        Accept(shown);
        question = answer.text;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName().Bytes(), Bytes("caf\xe9.txt"));
    EXPECT_FALSE(question.has_value());
}

TEST_F(FileDialogFolder, RealDialogStaysOpenWhenCreatingIsRefused)
{
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    bool stayedOpen = false;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        shown.setDirectory(m_folder.path());
        shown.selectFile("new.txt");
        BoxAnswer answer(QMessageBox::No);
        Accept(shown);
        // Must be read before reject, which hides the dialog. The check on the text rules out a
        // dialog that stayed open without asking.
        stayedOpen = answer.text.has_value() && shown.isVisible();
        // Without this the dialog would stay open and DoModal would not return.
        shown.reject();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, IDCANCEL);
}

// The user's settings in a private home, holding the state Qt's dialog keeps.
class FileDialogStateTest : public FileDialogFolder {
protected:
    void SetUp() override
    {
        FileDialogFolder::SetUp();
        // Both variables are saved before they are overwritten, so TearDown can put them back for
        // later tests in the same process.
        m_previousHome = qgetenv("HOME");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
        ASSERT_TRUE(QDir(m_home.path()).mkpath("config"));
        ASSERT_TRUE(QDir(m_home.path()).mkpath("visited"));
        // Local to SetUp, so its destructor flushes and closes the file before the test takes its
        // snapshot.
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(SettingsText().toUtf8());
    }

    void TearDown() override
    {
        FileDialogFolder::TearDown();
        qputenv("HOME", m_previousHome);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    // QFileDialog keeps its state in the user settings of QtProject, which on Unix is this file
    // under XDG_CONFIG_HOME.
    QString SettingsFile() const { return m_home.filePath("config/QtProject.conf"); }
    QString Visited() const { return m_home.filePath("visited"); }

    QString SettingsText() const
    {
        // Written as a file URL, the form Qt stores; the single arg call fills every %1.
        const QString visited = QUrl::fromLocalFile(Visited()).toString();
        return QStringLiteral(
                   "[FileDialog]\nhistory=%1\nlastVisited=%1\nqtVersion=6.4.2\n"
                   "shortcuts=%1\nsidebarWidth=90\nviewMode=Detail\n")
            .arg(visited);
    }

    // Every file below the private home, with its bytes.
    std::vector<std::string> HomeFiles() const
    {
        std::vector<std::string> files;
        // Hidden entries are included so that a new dot file would show up as well.
        QDirIterator entries(m_home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            QFile file(path);
            // A directory cannot be opened for reading and is listed by its path alone. A file
            // becomes "path: bytes", so adding, removing or changing one alters the list.
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? ": " + file.readAll() : "";
            files.push_back((path.toUtf8() + bytes).toStdString());
        }
        // QDirIterator promises no order, so two snapshots compare equal only when sorted.
        std::sort(files.begin(), files.end());
        return files;
    }

    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QByteArray m_previousConfig;
};

TEST_F(FileDialogStateTest, RealDialogNeitherReadsNorWritesDialogState)
{
    const std::vector<std::string> before = HomeFiles();
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    QStringList history;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        // Taken before setDirectory, which adds to the history itself. The seeded folder would
        // appear here if the settings had been read.
        history = shown.history();
        shown.setDirectory(m_folder.path());
        shown.selectFile("old.txt");
        Accept(shown);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(history.contains(Visited()));
    EXPECT_EQ(HomeFiles(), before);
}

}  // namespace
