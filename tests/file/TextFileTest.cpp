/*
 * Checks the text-mode log file calls against real files, pipes and devices: opening with or
 * without dropping a trailing Ctrl-Z, writing with LF turned into CR LF, and closing. An opening
 * that removes the Ctrl-Z also takes an exclusive lock and holds it until CloseTextFile, which
 * keeps saves from several processes apart. Write results count the caller's bytes, not the
 * translated ones, and the failing writes here return -1 with nothing written.
 */
#include "platform/file/TextFile.h"

#include "tests/support/Fifo.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

constexpr int kAppendFlags = kOpenReadWrite | kOpenAppend | kOpenCreate;
constexpr int kUserPermission = kPermitRead | kPermitWrite;

std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

class TextFileTest : public ::testing::Test {
protected:
    QString FilePath() const { return m_folder.filePath("log.txt"); }
    CString FileName() const { return CString(FilePath().toStdString()); }

    int Open(TrailingCtrlZ ctrlZ = TrailingCtrlZ::Remove) const
    {
        return OpenTextFile(FileName(), kAppendFlags, kUserPermission, ctrlZ);
    }

    void Append(const std::string& text) const
    {
        const int handle = Open();
        ASSERT_GE(handle, 0);
        EXPECT_EQ(WriteTextFile(handle, text.data(), static_cast<int>(text.size())), static_cast<int>(text.size()));
        CloseTextFile(handle);
    }

    QTemporaryDir m_folder;
};

TEST_F(TextFileTest, NewFileGetsUserModeFilteredByUmaskAndClosesOnExec)
{
    const mode_t previous = umask(027);
    const int handle = Open();
    // The umask belongs to the whole process, so it is put back before an assertion can end the
    // test. With 027 a requested mode of 0666 comes out as 0640.
    umask(previous);
    ASSERT_GE(handle, 0);
    EXPECT_NE(fcntl(handle, F_GETFD) & FD_CLOEXEC, 0);
    struct stat status {};
    ASSERT_EQ(fstat(handle, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    CloseTextFile(handle);
}

TEST_F(TextFileTest, OpeningNeverTruncatesAndWritesLandAtTheEnd)
{
    WriteBytes(FilePath(), std::string("old\0bytes", 9));
    const int first = Open(TrailingCtrlZ::Remove);
    // Only one opening may remove the Ctrl-Z here: first holds the lock, so a second removing
    // opening would fail.
    const int second = Open(TrailingCtrlZ::Keep);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(WriteTextFile(first, "A", 1), 1);
    EXPECT_EQ(WriteTextFile(second, "B", 1), 1);
    // Without append mode this write would land at first's own offset and overwrite the B.
    EXPECT_EQ(WriteTextFile(first, "C", 1), 1);
    CloseTextFile(first);
    CloseTextFile(second);
    EXPECT_EQ(ReadBytes(FilePath()), std::string("old\0bytesABC", 12));
}

struct Translation {
    const char* name;
    std::string text;
    std::string file;
};

void PrintTo(const Translation& c, std::ostream* out) { *out << c.name; }

class TextFileWriteTest : public TextFileTest, public ::testing::WithParamInterface<Translation> {};

TEST_P(TextFileWriteTest, LineFeedBecomesCrLfAndNothingElseChanges)
{
    Append(GetParam().text);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().file);
}

// A CR is added before every LF, even one that already follows a CR, so "\r\n" ends up as
// "\r\r\n"; a lone CR stays. The case with a NUL passes explicit lengths, 5 bytes in and 6 out,
// since a literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Texts, TextFileWriteTest,
                         ::testing::Values(Translation{"CrLf", "a\r\nb\r\n", "a\r\r\nb\r\r\n"},
                                           Translation{"LoneLf", "a\nb", "a\r\nb"},
                                           Translation{"LoneCr", "a\rb\r", "a\rb\r"},
                                           Translation{"Separator", "\r\n\r\n", "\r\r\n\r\r\n"},
                                           Translation{"EightBitAndNul", std::string("\xc3\xa9\0\xe9\n", 5),
                                                       std::string("\xc3\xa9\0\xe9\r\n", 6)},
                                           Translation{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// One file before and after an opening. Where a letter follows the Ctrl-Z the literal is split,
// "a\x1a" "b", because "\x1ab" would be read as a single hex escape.
struct CtrlZCase {
    const char* name;
    std::string before;
    TrailingCtrlZ ctrlZ;
    std::string after;
};

void PrintTo(const CtrlZCase& c, std::ostream* out) { *out << c.name; }

class TextFileCtrlZTest : public TextFileTest, public ::testing::WithParamInterface<CtrlZCase> {};

// Opens and closes without writing, so a change can only come from those calls. At most one Ctrl-Z
// goes: "log" with two of them keeps one, and one inside the text stays.
TEST_P(TextFileCtrlZTest, OnlyTheRemovingOpeningDropsOneTrailingCtrlZ)
{
    WriteBytes(FilePath(), GetParam().before);
    const int handle = Open(GetParam().ctrlZ);
    ASSERT_GE(handle, 0);
    CloseTextFile(handle);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileCtrlZTest,
    ::testing::Values(CtrlZCase{"Removed", "log\x1a", TrailingCtrlZ::Remove, "log"},
                      CtrlZCase{"OnlyOne", "log\x1a\x1a", TrailingCtrlZ::Remove, "log\x1a"},
                      CtrlZCase{"AloneRemoved", "\x1a", TrailingCtrlZ::Remove, ""},
                      CtrlZCase{"InsideKept", "a\x1a" "b", TrailingCtrlZ::Remove, "a\x1a" "b"},
                      CtrlZCase{"EmptyKept", "", TrailingCtrlZ::Remove, ""},
                      CtrlZCase{"KeptWhenAsked", "log\x1a", TrailingCtrlZ::Keep, "log\x1a"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TextFileTest, OpeningFailsWhereNoFileCanBe)
{
    // Creating makes a file but not its folder, and the second path is itself a folder, which
    // can't be opened for writing.
    for (const QString& path : {m_folder.filePath("missing/log.txt"), m_folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OpenTextFile(CString(path.toStdString()), kAppendFlags, kUserPermission, TrailingCtrlZ::Remove), -1);
    }
}

TEST_F(TextFileTest, WriteOnAFullDeviceWritesNothing)
{
    const int handle = OpenTextFile("/dev/full", kAppendFlags, kUserPermission, TrailingCtrlZ::Remove);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(WriteTextFile(handle, "reply\n", 6), -1);
    CloseTextFile(handle);
}

struct ShortWrite {
    const char* name;
    rlim_t limit;
    int callerBytes;
    std::string file;
};

void PrintTo(const ShortWrite& c, std::ostream* out) { *out << c.name; }

class TextFileShortWriteTest : public TextFileTest, public ::testing::WithParamInterface<ShortWrite> {};

TEST_P(TextFileShortWriteTest, CountsOnlyCallerBytesThatReachedTheFileInFull)
{
    const int handle = Open();
    ASSERT_GE(handle, 0);
    int written = 0;
    {
        testsupport::FileSizeLimit limit(GetParam().limit);
        // The text becomes the 6 bytes "ab\r\ncd". With a limit of 4 the whole CR LF fits and 3
        // caller bytes count; with 3 only its CR fits, so the LF doesn't count and the result is
        // 2.
        written = WriteTextFile(handle, "ab\ncd", 5);
    }
    CloseTextFile(handle);
    EXPECT_EQ(written, GetParam().callerBytes);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Limits, TextFileShortWriteTest,
                         ::testing::Values(ShortWrite{"AfterCrLf", 4, 3, "ab\r\n"},
                                           ShortWrite{"InsideCrLf", 3, 2, "ab\r"},
                                           ShortWrite{"NothingFits", 0, -1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextFilePipeTest : public TextFileTest {
protected:
    int OpenPipe() const
    {
        return OpenTextFile(CString(m_fifo.Path()), kAppendFlags, kUserPermission, TrailingCtrlZ::Remove);
    }

    // The base class sets up m_folder first and removes it last, so the pipe is made in an
    // existing folder and destroyed before it.
    testsupport::Fifo m_fifo{m_folder.filePath("pipe").toStdString()};
};

TEST_F(TextFilePipeTest, PipeWithoutAReaderCannotBeOpened)
{
    ASSERT_TRUE(m_fifo.Made());
    for (const TrailingCtrlZ ctrlZ : {TrailingCtrlZ::Keep, TrailingCtrlZ::Remove}) {
        // Cleared first, so that an old ENXIO can't pass the check. ENXIO is what a non-blocking,
        // write-only open of a pipe without a reader gives; a blocking one would wait.
        errno = 0;
        EXPECT_EQ(OpenTextFile(CString(m_fifo.Path()), kAppendFlags, kUserPermission, ctrlZ), -1);
        EXPECT_EQ(errno, ENXIO);
    }
}

TEST_F(TextFilePipeTest, ReaderGetsEveryByteInTextMode)
{
    ASSERT_TRUE(m_fifo.Made());
    ASSERT_TRUE(m_fifo.OpenReader());
    const int handle = OpenPipe();
    ASSERT_GE(handle, 0);
    EXPECT_EQ(WriteTextFile(handle, "a\nb\x1a", 4), 4);
    CloseTextFile(handle);
    EXPECT_EQ(m_fifo.Drain(), "a\r\nb\x1a");
}

TEST_F(TextFilePipeTest, StalledReaderEndsTheWriteWithWhatFitted)
{
    ASSERT_TRUE(m_fifo.Made());
    ASSERT_TRUE(m_fifo.OpenReader(4096));
    const int handle = OpenPipe();
    ASSERT_GE(handle, 0);
    const std::string reply(6000, 'x');
    // Nothing is drained until the end, so the pipe takes 4096 of the 6000 bytes and the write
    // gives up with that count. The next one finds no room at all and returns -1.
    EXPECT_EQ(WriteTextFile(handle, reply.data(), static_cast<int>(reply.size())), 4096);
    EXPECT_EQ(WriteTextFile(handle, "more", 4), -1);
    CloseTextFile(handle);
    EXPECT_EQ(m_fifo.Drain(), std::string(4096, 'x'));
}

TEST_F(TextFilePipeTest, ReaderThatLeftFailsTheWriteAndRaisesNoSignal)
{
    ASSERT_TRUE(m_fifo.Made());
    ASSERT_TRUE(m_fifo.OpenReader());
    const int handle = OpenPipe();
    ASSERT_GE(handle, 0);
    // Leaves after the opening, as a pipe without a reader can't be opened in the first place.
    // Writing to it then raises SIGPIPE, which by default would end the test program.
    m_fifo.CloseReader();
    EXPECT_EQ(WriteTextFile(handle, "reply", 5), -1);
    CloseTextFile(handle);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // A signal held back by blocking and not consumed would still be pending here.
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    sigset_t blocked;
    // With a null set this only reads the mask, which must not keep SIGPIPE blocked after the
    // write.
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
}

// The lock as another save holds it: through its own opening of the file.
class OtherHolder {
public:
    // A flock lock belongs to one opening of the file, so this descriptor competes with
    // OpenTextFile's even inside one process. Read access is enough for the lock.
    explicit OtherHolder(const QString& path) : m_handle(::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~OtherHolder() { ::close(m_handle); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    // LOCK_NB makes a taken lock show as false instead of waiting for it.
    bool Lock() const { return flock(m_handle, LOCK_EX | LOCK_NB) == 0; }
    void Unlock() const { flock(m_handle, LOCK_UN); }

private:
    int m_handle;
};

TEST_F(TextFileTest, RemovingOpeningHoldsTheLockUntilClosed)
{
    WriteBytes(FilePath(), "log\x1a");
    const OtherHolder other(FilePath());
    const int keeping = Open(TrailingCtrlZ::Keep);
    ASSERT_GE(keeping, 0);
    EXPECT_TRUE(other.Lock());
    // Has to be released before the removing opening below, which would fail otherwise.
    other.Unlock();
    CloseTextFile(keeping);

    const int removing = Open(TrailingCtrlZ::Remove);
    ASSERT_GE(removing, 0);
    EXPECT_FALSE(other.Lock());
    CloseTextFile(removing);
    EXPECT_TRUE(other.Lock());
}

TEST_F(TextFileTest, LockHeldElsewhereFailsTheRemovingOpeningAndChangesNothing)
{
    WriteBytes(FilePath(), "log\x1a");
    const OtherHolder other(FilePath());
    ASSERT_TRUE(other.Lock());
    const int keeping = Open(TrailingCtrlZ::Keep);
    EXPECT_GE(keeping, 0);
    CloseTextFile(keeping);
    errno = 0;
    EXPECT_EQ(Open(TrailingCtrlZ::Remove), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    // The Ctrl-Z is still there: the lock must be won before the file is changed.
    EXPECT_EQ(ReadBytes(FilePath()), "log\x1a");
}

// Two processes, each saving records that end in Ctrl-Z into one log, as two
// windows do; every record but the last loses its Ctrl-Z to the next save.
TEST_F(TextFileTest, ConcurrentSavesFromTwoProcessesKeepEveryRecordWhole)
{
    constexpr int kRecords = 2000;
    WriteBytes(FilePath(), "log\x1a");
    const std::string path = FilePath().toStdString();
    const std::string count = std::to_string(kRecords);
    std::vector<pid_t> writers;
    for (const char* tag : {"a", "b"}) {
        const char* arguments[] = {LOG_APPENDER, path.c_str(), tag, count.c_str(), nullptr};
        pid_t writer = 0;
        // posix_spawn returns the error number itself. Both writers are started before either is
        // waited for, so their saves can overlap.
        ASSERT_EQ(posix_spawn(&writer, LOG_APPENDER, nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
        writers.push_back(writer);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::string log = ReadBytes(FilePath());
    // A record is a tag and five digits, 6 bytes once its Ctrl-Z is gone. With 2000 from each
    // writer that makes 3 + 24000 + 1 = 24004 bytes, the last being the one remaining Ctrl-Z.
    ASSERT_EQ(log.size(), 3 + 2 * kRecords * 6 + 1);
    EXPECT_EQ(log.substr(0, 3), "log");
    EXPECT_EQ(log.back(), '\x1a');
    int next[2] = {0, 0};
    for (size_t at = 3; at + 1 < log.size(); at += 6) {
        const std::string record = log.substr(at, 6);
        ASSERT_TRUE(record[0] == 'a' || record[0] == 'b') << record;
        int& expected = next[record[0] - 'a'];
        // Adding 100000 and cutting the first digit pads to five digits: 7 gives "00007". The
        // writers may interleave in any way, but each one's own numbers must follow without gap or
        // repeat.
        ASSERT_EQ(record.substr(1), std::to_string(100000 + expected).substr(1)) << record;
        ++expected;
    }
    EXPECT_EQ(next[0], kRecords);
    EXPECT_EQ(next[1], kRecords);
}

}  // namespace
