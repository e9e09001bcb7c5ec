/*
 * Tests saving the result view to a log file, from the dialog's save handler down to the bytes on
 * disk, and the context menu that leads there. WithDialog opens the dialog and runs a test body
 * inside its modal loop; the body fills the view with ShowReply and saves with SaveAs, while
 * scripts answer the file dialog and the message boxes. File contents and recorded boxes are
 * mostly checked after the dialog has closed. Some tests replace the open or write call through
 * process-wide hooks, which must be put back before the next test.
 */
#include "app/QueryDlg.h"

#include "platform/file/FileSeams.h"
#include "platform/file/TextFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiSeams.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "resources/VantrelResources.h"

#include "tests/app/WaitWatch.h"
#include "tests/support/DialogRun.h"
#include "tests/support/Fifo.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ProcessEventsUntil.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The separator as it stands in the file. The dialog appends "\r\n\r\n", and text mode puts a CR
// before each LF, which gives these six bytes.
const std::string kSeparatorBytes = "\r\r\n\r\r\n";

// Reads in binary so that CRs and Ctrl-Z arrive unchanged. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// are in the file when the function returns.
void WriteBytes(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Text-mode output: a CR before every LF.
std::string InFile(const std::string& text)
{
    // A CR already before the LF is not taken into account: "ok\r\n" becomes "ok\r\r\n", "ok\n"
    // becomes "ok\r\n", and a lone CR stays as it is.
    std::string file;
    for (const char byte : text) {
        if (byte == '\n')
            file += '\r';
        file += byte;
    }
    return file;
}

// The main dialog with its save handlers in reach.
class SaveDlg : public CQueryDlg {
public:
    using CQueryDlg::OnResultMsgFilter;
    using CQueryDlg::OnSave;

    // Shows the bytes in the result view as a reply does.
    void ShowReply(const std::string& bytes)
    {
        // The callback is a plain function pointer and cannot capture, so the bytes and the read
        // position travel through the cookie. The struct lives on the stack, so it serves only
        // while StreamIn runs.
        struct Source {
            const std::string& bytes;
            size_t offset = 0;
        } source{bytes};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0,
                          [](DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* pcb) -> DWORD {
                              auto& from = *reinterpret_cast<Source*>(cookie);
                              // Hands out at most what is left. Once everything is read the count
                              // is 0, which tells the control that the stream has ended.
                              const size_t count = std::min(static_cast<size_t>(cb), from.bytes.size() - from.offset);
                              std::copy_n(from.bytes.data() + from.offset, count, buffer);
                              from.offset += count;
                              *pcb = static_cast<LONG>(count);
                              // Zero means no error; another value would abort the stream.
                              return 0;
                          }};
        m_ctlResult.StreamIn(SF_TEXT, stream);
        m_ctlResult.EnableWindow(TRUE);
    }

    QPlainTextEdit& View() const { return *static_cast<QPlainTextEdit*>(m_ctlResult.Widget()); }
};

// The main dialog open, with message boxes and file dialogs answered by the test.
class ResultSaveTest : public ::testing::Test {
protected:
    // The resources must be in place before a dialog is built from them, and the scripts before a
    // box or file dialog can appear.
    void SetUp() override
    {
        AfxSetResourceModule(VantrelResources());
        uiseams::SetMessageBoxScript(&m_boxes);
        uiseams::SetFileDialogScript(&m_dialogs);
    }

    // The hooks point at members of this fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override
    {
        uiseams::SetFileDialogScript(nullptr);
        uiseams::SetMessageBoxScript(nullptr);
    }

    // Runs body while the main dialog is open, then closes it.
    void WithDialog(const std::function<void(SaveDlg&)>& body)
    {
        SaveDlg dialog;
        // The application holds a bare pointer to a local dialog; it is reset below, before the
        // dialog goes out of scope.
        m_app.m_pMainWnd = &dialog;
        testsupport::RunModal(dialog, [&] { body(dialog); });
        m_app.m_pMainWnd = nullptr;
    }

    // Saves what the view shows into the file the user names.
    void SaveAs(SaveDlg& dialog, const QString& path)
    {
        // The name is what the file dialog returns; the answer is for its question whether to
        // create a missing file. For an existing file no question comes up.
        m_dialogs.names.push_back(path);
        m_dialogs.answers.push_back(true);
        dialog.OnSave();
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }
    CString PathBytes(const char* name) const { return CString(Path(name).toStdString()); }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.shown)
            texts.push_back(box.text.Bytes());
        return texts;
    }

    // One application object for each test; WithDialog lends it the main window.
    CWinApp m_app{"Vantrel"};
    QTemporaryDir m_folder;
    uiseams::MessageBoxScript m_boxes;
    uiseams::FileDialogScript m_dialogs;
};

// Two different replies for one log file, so that an overwrite or a repeated first reply would
// show in the result.
struct ReplyText {
    const char* name;
    std::string first;
    std::string second;
};

void PrintTo(const ReplyText& c, std::ostream* out) { *out << c.name; }

class ResultSaveTextTest : public ResultSaveTest, public ::testing::WithParamInterface<ReplyText> {};

TEST_P(ResultSaveTextTest, EachSaveAppendsTheTextAndTheSeparatorInTextMode)
{
    const QString file = Path("log.txt");
    std::string afterFirst;
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply(GetParam().first);
        SaveAs(dialog, file);
        // Read between the saves: the first record must be complete in the file at once, not only
        // when the dialog closes.
        afterFirst = ReadBytes(file);
        dialog.ShowReply(GetParam().second);
        SaveAs(dialog, file);
        // The dialog's copy holds only the latest text with its separator, and still without the
        // CRs that text mode adds.
        EXPECT_EQ(dialog.m_strSaveText.Bytes(), GetParam().second + "\r\n\r\n");
    });
    const std::string firstRecord = InFile(GetParam().first) + kSeparatorBytes;
    EXPECT_EQ(afterFirst, firstRecord);
    EXPECT_EQ(ReadBytes(file), firstRecord + InFile(GetParam().second) + kSeparatorBytes);
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_EQ(m_dialogs.questions.size(), 1u);  // only the first save creates the file
}

// The rows vary line ends and encodings. "Latin1" holds bytes that are not valid UTF-8, which must
// reach the file unchanged, and "NoFinalLineBreak" shows that only the separator is added.
INSTANTIATE_TEST_SUITE_P(Replies, ResultSaveTextTest,
                         ::testing::Values(ReplyText{"CrLf", "Domain: example\r\nStatus: ok\r\n", "second\r\n"},
                                           ReplyText{"LoneLf", "Domain: example\nStatus: ok\n", "second\n"},
                                           ReplyText{"LoneCr", "Domain: example\rStatus: ok\r", "second\r"},
                                           ReplyText{"NoFinalLineBreak", "Domain: example\r\nStatus: ok", "x"},
                                           ReplyText{"Utf8", "Registrant: J\xc3\xbcrgen M\xc3\xbcller\r\n",
                                                     "\xe2\x82\xac 5\n"},
                                           ReplyText{"Latin1", "Registrant: J\xfcrgen M\xfcller\r\n", "caf\xe9\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultSaveTest, SavesOnlyTheSelectionWhenThereIsOne)
{
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("Domain: example\r\nStatus: ok\r\n");
        // "Domain: " takes positions 0 to 7, so 8 to 15 covers exactly "example".
        dialog.m_ctlResult.SetSel(8, 15);
        SaveAs(dialog, Path("log.txt"));
    });
    EXPECT_EQ(ReadBytes(Path("log.txt")), "example" + kSeparatorBytes);
}

TEST_F(ResultSaveTest, EmptyViewHasNothingToSave)
{
    WithDialog([&](SaveDlg& dialog) {
        // The view is enabled but empty, so the missing text alone accounts for the message.
        dialog.m_ctlResult.EnableWindow(TRUE);
        dialog.OnSave();
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{"Nothing To Save"});
    EXPECT_EQ(m_dialogs.shown, 0);
}

TEST_F(ResultSaveTest, CancelledOrRefusedDialogWritesNothing)
{
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        // No name is queued yet, so this first dialog counts as cancelled and asks nothing.
        dialog.OnSave();
        m_dialogs.names.push_back(Path("new.txt"));
        // Here a name is given but creating the file is refused. Hence two dialogs shown and one
        // question.
        m_dialogs.answers.push_back(false);
        dialog.OnSave();
    });
    EXPECT_EQ(m_dialogs.shown, 2);
    ASSERT_EQ(m_dialogs.questions.size(), 1u);
    EXPECT_TRUE(m_dialogs.questions.front().contains("new.txt"));
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
}

// What the log holds before the save and what must still stand in front of the new record.
struct EarlierContent {
    const char* name;
    std::string before;
    std::string kept;
};

void PrintTo(const EarlierContent& c, std::ostream* out) { *out << c.name; }

class ResultSaveEarlierTest : public ResultSaveTest, public ::testing::WithParamInterface<EarlierContent> {};

// The earlier bytes are not converted to text mode; only a Ctrl-Z as the very last byte goes,
// since text after that end mark would be lost to programs that honour it.
TEST_P(ResultSaveEarlierTest, KeepsEarlierContentExceptOneTrailingCtrlZ)
{
    WriteBytes(Path("log.txt"), GetParam().before);
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\n");
        SaveAs(dialog, Path("log.txt"));
    });
    EXPECT_EQ(ReadBytes(Path("log.txt")), GetParam().kept + "reply\r\n" + kSeparatorBytes);
    EXPECT_TRUE(m_dialogs.questions.empty());
}

// The length 9 is given because the content holds a NUL, which would end a plain literal. The
// literal is split before "c" because the letter would otherwise be read as part of the hex
// escape. Its Ctrl-Z is not last and stays. With two at the end, "old\x1a\x1a" keeps one.
INSTANTIATE_TEST_SUITE_P(Files, ResultSaveEarlierTest,
                         ::testing::Values(EarlierContent{"AnyBytes",
                                                          std::string("a\r\nb\n\0\xff\x1a"
                                                                      "c",
                                                                      9),
                                                          std::string("a\r\nb\n\0\xff\x1a"
                                                                      "c",
                                                                      9)},
                                           EarlierContent{"TrailingCtrlZ", "old\r\n\x1a", "old\r\n"},
                                           EarlierContent{"OnlyOneCtrlZ", "old\x1a\x1a", "old\x1a"},
                                           EarlierContent{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens as a user without the right to override file modes would: a file
// without write permission cannot be opened for writing, even by root.
int OpenHonouringModes(const char* path, int flags, mode_t mode)
{
    struct stat status {};
    // Refuses only an open that wants to write to an existing file with no write bit for anyone. A
    // missing file makes stat fail and goes on to the real call.
    if ((flags & O_ACCMODE) != O_RDONLY && stat(path, &status) == 0 && (status.st_mode & 0222) == 0) {
        // Fails the way open itself does, so the caller sees an ordinary refusal.
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}

TEST_F(ResultSaveTest, FileThatCannotBeOpenedIsReportedTwiceAndLeftAlone)
{
    const QString readOnly = Path("read-only.txt");
    // The Ctrl-Z is there to show that a save which fails to open the file has not already removed
    // it.
    WriteBytes(readOnly, "old\x1a");
    // A directory cannot be opened for writing under any user, so this case does not depend on the
    // replaced call.
    const QString folder = Path("folder.txt");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(chmod(readOnly.toLocal8Bit().constData(), 0444), 0);
    fileseams::SetTextFileOpenCall(OpenHonouringModes);
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, readOnly);
        SaveAs(dialog, folder);
    });
    // The hook is process-wide; left in place it would act on later tests.
    fileseams::SetTextFileOpenCall(nullptr);
    const std::string readOnlyMessage = "Open failed on " + readOnly.toStdString();
    const std::string folderMessage = "Open failed on " + folder.toStdString();
    EXPECT_EQ(Messages(), (std::vector<std::string>{readOnlyMessage, readOnlyMessage, folderMessage, folderMessage}));
    EXPECT_EQ(ReadBytes(readOnly), "old\x1a");
}

TEST_F(ResultSaveTest, WriteCutShortIsReportedAsAFailure)
{
    const QString file = Path("log.txt");
    WriteBytes(file, "old");
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        // The file may grow to 6 bytes. "old" fills 3, so only "rep" of the new record fits and
        // the rest fails. The limit starts after the reply is shown and ends with this body.
        testsupport::FileSizeLimit limit(6);
        SaveAs(dialog, file);
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{"Write failed on " + file.toStdString()});
    // The part that was written stays; a failed save does not roll the file back.
    EXPECT_EQ(ReadBytes(file), "oldrep");
}

TEST_F(ResultSaveTest, WriteOnAFullDeviceIsReportedAsAFailure)
{
    const QString full = Path("full.txt");
    // The device opens normally and refuses each write for lack of space, so the failure comes
    // from writing and gives one message, not the two of a failed open.
    ASSERT_TRUE(QFile::link("/dev/full", full));
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, full);
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{"Write failed on " + full.toStdString()});
}

// A write that holds until the test lets it go, as a frozen file system holds it.
struct HeldWrite {
    QSemaphore entered;
    QSemaphore released;
    bool releasedByTest = false;
};

// The write hook is a plain function without a context argument, so it finds the test's state
// here.
HeldWrite* g_heldWrite = nullptr;

ssize_t WriteHeldUntilReleased(int handle, const void* bytes, size_t count)
{
    g_heldWrite->entered.release();
    // A save that held the window up could never be let go: the hold then ends
    // by itself, so that the test fails instead of hanging.
    g_heldWrite->releasedByTest = g_heldWrite->released.tryAcquire(1, 10000);
    return ::write(handle, bytes, count);
}

// The save must keep the event loop turning for repaints while holding user input back until it is
// done. The timer below plays the user during the write, and the checks after SaveAs look at what
// became of the click.
TEST_F(ResultSaveTest, WriteHeldByTheFileSystemWaitsWithTheWindowRepaintingAndInputQueued)
{
    HeldWrite held;
    g_heldWrite = &held;
    fileseams::SetTextFileWriteCall(WriteHeldUntilReleased);
    const QString file = Path("log.txt");
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\n");
        QWidget* view = dialog.View().viewport();
        const PaintWatcher watcher(view);
        auto* tooltips = static_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_TOOLTIPS)->Widget());
        const bool checkedBefore = tooltips->isChecked();
        // Runs only while the window handles events: once the write holds, a
        // click is queued and an area uncovered; its repaint lets the write go.
        int paintsBeforeUncovering = -1;
        // An interval of 0 fires on each turn of the event loop, so the steps go on only if the
        // save lets the loop run.
        QTimer duringTheWrite;
        duringTheWrite.setInterval(0);
        QObject::connect(&duringTheWrite, &QTimer::timeout, [&] {
            // tryAcquire does not wait, so the window's thread is never blocked here. The value -1
            // marks that the write has not been seen yet.
            if (paintsBeforeUncovering < 0 && held.entered.tryAcquire()) {
                QueueClick(tooltips);
                paintsBeforeUncovering = watcher.paints;
                view->update();
            } else if (paintsBeforeUncovering >= 0 && watcher.paints > paintsBeforeUncovering) {
                duringTheWrite.stop();
                // The timer is stopped first, so the write is released only once.
                held.released.release();
            }
        });
        duringTheWrite.start();
        SaveAs(dialog, file);
        duringTheWrite.stop();
        // False would mean that the hold ran into its 10 second bound because the window did not
        // repaint.
        EXPECT_TRUE(held.releasedByTest);
        // The click was queued during the write but must not have been acted on yet.
        EXPECT_EQ(tooltips->isChecked(), checkedBefore);
        // The next turn of the loop takes the click at once, without waiting
        // for another event to arrive; the bound only keeps a fault from hanging.
        bool otherEventCame = false;
        // Bound to this scope, so it never fires into a later test.
        QObject scope;
        QTimer::singleShot(5000, &scope, [&] { otherEventCame = true; });
        // Blocks until there is something to handle. If the click were stranded, only the 5 second
        // timer would end the wait, and otherEventCame would tell.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_NE(tooltips->isChecked(), checkedBefore);
        EXPECT_FALSE(otherEventCame);
    });
    // Both are cleared because the hook would otherwise use a HeldWrite that ends with this test.
    fileseams::SetTextFileWriteCall(nullptr);
    g_heldWrite = nullptr;
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_EQ(ReadBytes(file), "reply\r\n" + kSeparatorBytes);
}

class ResultSavePipeTest : public ResultSaveTest {
protected:
    std::string Message(const char* failure) const { return failure + m_fifo.Path(); }

    // Built after the base fixture's members, so the folder already exists when the pipe is made
    // in it.
    testsupport::Fifo m_fifo{m_folder.filePath("pipe.txt").toStdString()};
};

// A blocking open would wait here for a reader without end; the save must report a failure
// instead.
TEST_F(ResultSavePipeTest, PipeWithoutAReaderIsReportedTwice)
{
    ASSERT_TRUE(m_fifo.Made());
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, QString::fromStdString(m_fifo.Path()));
    });
    EXPECT_EQ(Messages(), (std::vector<std::string>{Message("Open failed on "), Message("Open failed on ")}));
}

// The reader of the pipe, looked at as each opening is made.
const testsupport::Fifo* g_watchedPipe = nullptr;
// One entry for each opening, noted before the open call is made. The test clears it first because
// it outlives a single run.
std::vector<bool> g_writersGoneAtOpening;

int OpenWatchingTheReader(const char* path, int flags, mode_t mode)
{
    g_writersGoneAtOpening.push_back(g_watchedPipe->WritersGone());
    return ::open(path, flags, mode);
}

TEST_F(ResultSavePipeTest, ReaderGetsTheRecordAndNeverSeesTheWritersGoneInBetween)
{
    ASSERT_TRUE(m_fifo.Made());
    ASSERT_TRUE(m_fifo.OpenReader());
    g_watchedPipe = &m_fifo;
    g_writersGoneAtOpening.clear();
    fileseams::SetTextFileOpenCall(OpenWatchingTheReader);
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, QString::fromStdString(m_fifo.Path()));
    });
    fileseams::SetTextFileOpenCall(nullptr);
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_EQ(m_fifo.Drain(), "reply\r\r\n" + kSeparatorBytes);
    // Two openings: at the first there is no writer yet, at the second the first handle is still
    // open. Were it closed in between, the reader would see an end of file before the record
    // arrived.
    EXPECT_EQ(g_writersGoneAtOpening, (std::vector<bool>{true, false}));
}

TEST_F(ResultSavePipeTest, StalledReaderFailsTheSaveThatDoesNotFit)
{
    ASSERT_TRUE(m_fifo.Made());
    // The pipe holds 4096 bytes and a record takes 3000 + 6 = 3006. The first save fits; the
    // second finds 1090 bytes of room, and nobody reads.
    ASSERT_TRUE(m_fifo.OpenReader(4096));
    const std::string reply(3000, 'x');
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply(reply);
        SaveAs(dialog, QString::fromStdString(m_fifo.Path()));
        EXPECT_TRUE(m_boxes.shown.empty());
        SaveAs(dialog, QString::fromStdString(m_fifo.Path()));
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{Message("Write failed on ")});
    // Compares only the first 3006 bytes, so anything the failed save may have left behind it does
    // not matter.
    EXPECT_EQ(m_fifo.Drain().substr(0, reply.size() + 6), reply + kSeparatorBytes);
}

TEST_F(ResultSaveTest, LogLockedByAnotherSaveForLongIsReportedAndLeftAlone)
{
    const QString file = Path("log.txt");
    WriteBytes(file, "old\x1a");
    // A flock lock belongs to the opened file, not to the process, so this handle stands in for
    // another program. Read access is enough for an exclusive lock.
    const int other = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, file);
    });
    ::close(other);
    // Such locks are advisory, so this failure shows that the save asks for the lock itself. It is
    // reported once, unlike a file that cannot be opened.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Open failed on " + file.toStdString()});
    // The Ctrl-Z is still there: nothing is removed before the lock is held.
    EXPECT_EQ(ReadBytes(file), "old\x1a");
}

TEST_F(ResultSaveTest, SavesIntoTheChosenFileWhateverBytesItsNameHolds)
{
    // The byte E9 followed by a dot is not valid UTF-8, so the name cannot pass through a UTF-8
    // conversion unharmed.
    const std::string chosen = m_folder.path().toStdString() + "/caf\xe9.txt";
    // The file is made beforehand, so a question about creating it would mean that the name was
    // not recognised.
    const int existing = ::open(chosen.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(existing, 0);
    ::close(existing);
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        SaveAs(dialog, QFile::decodeName(chosen.c_str()));
    });
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_TRUE(m_dialogs.questions.empty());
    std::ifstream in(chosen, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "reply\r\r\n" + kSeparatorBytes);
    const std::filesystem::directory_iterator entries(m_folder.path().toStdString());
    // Exactly one entry: the save did not create a second file under another spelling of the name.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    ::unlink(chosen.c_str());  // Qt could not remove it by its shown name
}

// A mouse message as the result view reports it.
LRESULT Filter(SaveDlg& dialog, UINT message)
{
    // Header with sender, control and notification code, then the message, no key flags, and the
    // position (5, 5) packed into the last parameter.
    MSGFILTER filter{{&dialog.m_ctlResult, IDC_RESULT, EN_MSGFILTER}, message, 0, MAKELPARAM(5, 5)};
    // Starts at a value the handler should not leave, so that a 0 shows it was set.
    LRESULT result = -1;
    dialog.OnResultMsgFilter(&filter.nmhdr, &result);
    return result;
}

class ResultMenuTest : public ResultSaveTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(ResultMenuTest, OnlyRightButtonReleaseOpensTheMenu)
{
    bool menuShown = false;
    LRESULT result = -1;
    WithDialog([&](SaveDlg& dialog) {
        // Arranged before the message is sent, because an open menu runs its own loop and the call
        // below returns only when it closes.
        testsupport::WhenNextModalRuns([&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = true;
                popup->close();
            }
        });
        result = Filter(dialog, GetParam());
        QCoreApplication::processEvents();
    });
    // Pressing, double clicking or moving opens nothing; of the messages listed only the right
    // button's release does.
    EXPECT_EQ(menuShown, GetParam() == WM_RBUTTONUP);
    // Zero lets the control go on handling the message, whether or not a menu was shown.
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, ResultMenuTest,
                         ::testing::Values(WM_RBUTTONUP, WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE,
                                           WM_RBUTTONDBLCLK, WM_MBUTTONUP));

TEST_F(ResultSaveTest, RightClickOnTheViewOffersSaveAtTheCursor)
{
    const QPoint cursor(300, 200);
    QPoint shownAt;
    QStringList items;
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("reply\r\n");
        m_dialogs.names.push_back(Path("log.txt"));
        m_dialogs.answers.push_back(true);
        // The cursor is set apart from the click's own point (10, 10), so the test can tell which
        // of the two places the menu.
        QCursor::setPos(cursor);
        testsupport::WhenNextModalRuns([&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shownAt = popup->geometry().topLeft();
                for (const QAction* action : popup->actions())
                    items << action->text();
                // S is the mnemonic of "&Save"; the save then uses the name queued above.
                QTest::keyClick(popup, Qt::Key_S);
            }
        });
        QTest::mouseClick(dialog.View().viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.m_ptPopup.x, cursor.x());
        EXPECT_EQ(dialog.m_ptPopup.y, cursor.y());
    });
    EXPECT_EQ(shownAt, cursor);
    EXPECT_EQ(items, QStringList{"&Save"});
    EXPECT_EQ(ReadBytes(Path("log.txt")), "reply\r\r\n" + kSeparatorBytes);
}

TEST_F(ResultSaveTest, LeftClickStillReachesTheView)
{
    bool selectionCleared = false;
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("Domain: example\r\n");
        // Selects the whole text; a left click that reaches the view clears the selection.
        dialog.m_ctlResult.SetSel(0, -1);
        QTest::mouseClick(dialog.View().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        selectionCleared = dialog.m_ctlResult.GetSelText().IsEmpty();
    });
    EXPECT_TRUE(selectionCleared);
    EXPECT_EQ(m_dialogs.shown, 0);
}

// Keys that ask for the view's menu: the Menu key and Shift+F10 open it at the
// caret, with the right-click's items; other F10s do not.
struct MenuKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
};

void PrintTo(const MenuKey& key, std::ostream* out) { *out << key.name; }

class ResultMenuKeyTest : public ResultSaveTest, public ::testing::WithParamInterface<MenuKey> {};

TEST_P(ResultMenuKeyTest, OpensTheMenuAtTheCaretWhenTheViewHoldsAReply)
{
    const MenuKey& key = GetParam();
    QPoint shownAt;
    QPoint caret;
    QStringList items;
    WithDialog([&](SaveDlg& dialog) {
        dialog.ShowReply("first line\r\nsecond line\r\n");
        // Queued for each key; for those that open nothing the dialog count of 0 shows that the
        // name went unused.
        m_dialogs.names.push_back(Path("log.txt"));
        m_dialogs.answers.push_back(true);
        QPlainTextEdit& view = dialog.View();
        QTextCursor cursor = view.textCursor();
        // The first line takes 10 positions and its break one, so 15 lies four letters into the
        // second line. The caret is then away from the view's corner, which would otherwise pass
        // for it.
        cursor.setPosition(15);
        view.setTextCursor(cursor);
        // The expected place is the lower left end of the caret, in screen coordinates as the
        // popup reports its own.
        caret = view.viewport()->mapToGlobal(view.cursorRect().bottomLeft());
        testsupport::WhenNextModalRuns([&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shownAt = popup->geometry().topLeft();
                for (const QAction* action : popup->actions())
                    items << action->text();
                QTest::keyClick(popup, Qt::Key_S);
            }
        });
        QTest::keyClick(&view, key.key, key.modifiers);
        QCoreApplication::processEvents();
    });
    if (key.opens) {
        EXPECT_EQ(shownAt, caret);
        EXPECT_EQ(items, QStringList{"&Save"});
        // The menu opened by key saves the whole text, since a caret alone selects nothing.
        EXPECT_EQ(ReadBytes(Path("log.txt")), "first line\r\r\nsecond line\r\r\n" + kSeparatorBytes);
    } else {
        EXPECT_TRUE(items.isEmpty());
        EXPECT_EQ(m_dialogs.shown, 0);
    }
}

// The modifiers must match exactly: Shift is needed with F10, and Ctrl spoils both keys.
INSTANTIATE_TEST_SUITE_P(Keys, ResultMenuKeyTest,
                         ::testing::Values(MenuKey{"MenuKey", Qt::Key_Menu, Qt::NoModifier, true},
                                           MenuKey{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, true},
                                           MenuKey{"F10", Qt::Key_F10, Qt::NoModifier, false},
                                           MenuKey{"CtrlF10", Qt::Key_F10, Qt::ControlModifier, false},
                                           MenuKey{"CtrlMenuKey", Qt::Key_Menu, Qt::ControlModifier, false}),
                         [](const ::testing::TestParamInfo<MenuKey>& info) { return std::string(info.param.name); });

TEST_F(ResultSaveTest, MenuKeyOnAnEmptyViewOpensNoMenu)
{
    bool menuShown = false;
    WithDialog([&](SaveDlg& dialog) {
        // Enables the view without giving it text, so a disabled view cannot be the reason that no
        // menu appears.
        dialog.ShowReply("");
        testsupport::WhenNextModalRuns([&] {
            // Any popup counts here, not only a QMenu, and it is closed so that the test cannot
            // hang on it.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        QTest::keyClick(&dialog.View(), Qt::Key_Menu);
        QCoreApplication::processEvents();
    });
    EXPECT_FALSE(menuShown);
}

}  // namespace
