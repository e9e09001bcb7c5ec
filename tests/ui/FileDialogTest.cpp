#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <string>

namespace {

constexpr DWORD kSaveFlags = OFN_CREATEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
constexpr char kFilter[] = "Text Files (*.txt)|*.txt||";

class FileDialogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile existing(Path("old.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_folder;
};

// What the user does in turn, and what the dialog then does.
struct ScriptCase {
    const char* name;
    std::vector<const char*> typed;  // names in the folder, in turn
    std::deque<bool> answers;
    int result;
    const char* pathName;            // in the folder, when the result is IDOK
    int questions;
};

class FileDialogScriptTest : public FileDialogFolder,
                             public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FileDialogScriptTest, ChecksTheChosenNameBeforeClosing)
{
    uiseams::FileDialogScript script;
    for (const char* typed : GetParam().typed)
        script.names.push_back(Path(typed));
    script.answers = GetParam().answers;
    uiseams::SetFileDialogScript(&script);
    CFileDialog dialog(FALSE, "*.txt", nullptr, kSaveFlags, kFilter);
    const int result = dialog.DoModal();
    uiseams::SetFileDialogScript(nullptr);

    EXPECT_EQ(result, GetParam().result);
    if (result == IDOK) {
        EXPECT_EQ(dialog.GetPathName().Bytes(), Path(GetParam().pathName).toStdString());
    }
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.nameFilters, QStringList{"Text Files (*.txt) (*.txt)"});
    EXPECT_EQ(script.questions.size(), GetParam().questions);
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
}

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
        ScriptCase{"Cancelled", {}, {}, IDCANCEL, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the next message box that opens while the dialog runs.
class BoxAnswer {
public:
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            box->button(button)->click();
        });
    }

    std::optional<QString> text;
};

// Presses the dialog's Save button.
void Accept(QFileDialog& shown)
{
    static_cast<QDialog&>(shown).accept();
}

// Runs the real dialog; `user` acts on it once it is on screen.
template <typename User>
int RunRealDialog(CFileDialog& dialog, User user)
{
    QTimer::singleShot(0, [user] {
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
    bool inspected = false;
    std::optional<QString> question;
    const int result = RunRealDialog(dialog, [&](QFileDialog& shown) {
        inspected = true;
        EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(shown.nameFilters(), QStringList{"Text Files (*.txt) (*.txt)"});
        EXPECT_TRUE(shown.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(shown.testOption(QFileDialog::HideNameFilterDetails));
        shown.setDirectory(m_folder.path());
        shown.selectFile("new");
        BoxAnswer answer(QMessageBox::Yes);
        Accept(shown);
        question = answer.text;
    });
    EXPECT_TRUE(inspected);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName().Bytes(), Path("new.txt").toStdString());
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
        BoxAnswer answer(QMessageBox::No);
        Accept(shown);
        question = answer.text;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName().Bytes(), Path("old.txt").toStdString());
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
        stayedOpen = answer.text.has_value() && shown.isVisible();
        shown.reject();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
