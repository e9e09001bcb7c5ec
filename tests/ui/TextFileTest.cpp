/*
 * Checks text files that are appended to through integer handles, using real files in a temporary
 * folder that each test gets anew. A test opens a file, writes or only closes it, and compares the
 * raw bytes on disk, so that line end translation and Ctrl-Z removal show exactly. Return values
 * are checked apart from the contents, since a write reports the caller's bytes and not the larger
 * number stored.
 */
#include "platform/ui/TextFile.h"

#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kAppendFlags = kOpenReadWrite | kOpenAppend | kOpenCreate;
constexpr int kUserPermission = kPermitRead | kPermitWrite;

// Binary mode and stream buffer iterators keep each byte, white space and NUL included.
std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before a test opens it.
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
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_GE(handle, 0);
        // The count is in caller bytes: "a\nb" must report 3 although 4 bytes are stored.
        EXPECT_EQ(WriteTextFile(handle, text.data(), static_cast<int>(text.size())),
                  static_cast<int>(text.size()));
        CloseTextFile(handle);
    }

    QTemporaryDir m_folder;
};

TEST_F(TextFileTest, NewFileGetsUserModeFilteredByUmaskAndClosesOnExec)
{
    // The umask belongs to the whole process, so it is put back before the first ASSERT can leave
    // the test. Masking 027 out of 0666 gives the 0640 expected below: the group keeps read,
    // others get nothing.
    const mode_t previous = umask(027);
    const int handle = Open();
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
    // The length is given because the text would otherwise end at the NUL.
    WriteBytes(FilePath(), std::string("old\0bytes", 9));
    const int first = Open();
    const int second = Open();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Both handles were opened at the same end of file. If each kept writing at its own offset, B
    // would overwrite A.
    EXPECT_EQ(WriteTextFile(first, "A", 1), 1);
    EXPECT_EQ(WriteTextFile(second, "B", 1), 1);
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

class TextFileWriteTest : public TextFileTest, public ::testing::WithParamInterface<Translation> {};

// Each line feed gains a carriage return even when one already precedes it, so the 6 bytes
// "a\r\nb\r\n" become 8. A lone carriage return, a NUL and bytes above 0x7F pass unchanged.
TEST_P(TextFileWriteTest, LineFeedBecomesCrLfAndNothingElseChanges)
{
    Append(GetParam().text);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFileWriteTest,
    ::testing::Values(Translation{"CrLf", "a\r\nb\r\n", "a\r\r\nb\r\r\n"},
                      Translation{"LoneLf", "a\nb", "a\r\nb"},
                      Translation{"LoneCr", "a\rb\r", "a\rb\r"},
                      Translation{"Separator", "\r\n\r\n", "\r\r\n\r\r\n"},
                      Translation{"EightBitAndNul", std::string("\xc3\xa9\0\xe9\n", 5),
                                  std::string("\xc3\xa9\0\xe9\r\n", 6)},
                      Translation{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CtrlZCase {
    const char* name;
    std::string before;
    TrailingCtrlZ ctrlZ;
    std::string after;
};

class TextFileCtrlZTest : public TextFileTest, public ::testing::WithParamInterface<CtrlZCase> {};

TEST_P(TextFileCtrlZTest, OnlyTheRemovingOpeningDropsOneTrailingCtrlZ)
{
    WriteBytes(FilePath(), GetParam().before);
    const int handle = Open(GetParam().ctrlZ);
    ASSERT_GE(handle, 0);
    // Nothing is written in between, so any change in the file comes from the opening itself.
    CloseTextFile(handle);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileCtrlZTest,
    ::testing::Values(CtrlZCase{"Removed", "log\x1a", TrailingCtrlZ::Remove, "log"},
                      CtrlZCase{"OnlyOne", "log\x1a\x1a", TrailingCtrlZ::Remove, "log\x1a"},
                      CtrlZCase{"AloneRemoved", "\x1a", TrailingCtrlZ::Remove, ""},
                      CtrlZCase{"InsideKept", "a\x1a" "b", TrailingCtrlZ::Remove, "a\x1a" "b"},
                      CtrlZCase{"EmptyKept", "", TrailingCtrlZ::Remove, ""},
                      CtrlZCase{"KeptWhenAsked", "log\x1a", TrailingCtrlZ::Keep, "log\x1a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, OpeningFailsWhereNoFileCanBe)
{
    // The first path lacks its parent folder, which creating a file does not make; the second is a
    // folder and cannot be opened for writing.
    for (const QString& path : {m_folder.filePath("missing/log.txt"), m_folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OpenTextFile(CString(path.toStdString()), kAppendFlags, kUserPermission,
                               TrailingCtrlZ::Remove),
                  -1);
    }
}

// On Linux /dev/full opens normally but refuses each write for lack of space, so the failure shows
// in the write and not in the handle.
TEST_F(TextFileTest, WriteOnAFullDeviceWritesNothing)
{
    const int handle =
        OpenTextFile("/dev/full", kAppendFlags, kUserPermission, TrailingCtrlZ::Remove);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(WriteTextFile(handle, "reply\n", 6), -1);
    CloseTextFile(handle);
}

struct ShortWrite {
    const char* name;
    rlim_t limit;
    // The expected return value, which is -1 and not 0 when nothing was stored.
    int callerBytes;
    std::string file;
};

class TextFileShortWriteTest : public TextFileTest,
                               public ::testing::WithParamInterface<ShortWrite> {};

// The 5 bytes "ab\ncd" are stored as the 6 bytes "ab\r\ncd". A limit of 4 lets the full line end
// through, which makes 3 caller bytes; a limit of 3 stops after the carriage return, so the line
// feed does not count and 2 are reported.
TEST_P(TextFileShortWriteTest, CountsOnlyCallerBytesThatReachedTheFileInFull)
{
    const int handle = Open();
    ASSERT_GE(handle, 0);
    // Declared outside the block so that the limit object is gone before the file is closed and
    // the results are checked.
    int written = 0;
    {
        testsupport::FileSizeLimit limit(GetParam().limit);
        written = WriteTextFile(handle, "ab\ncd", 5);
    }
    CloseTextFile(handle);
    EXPECT_EQ(written, GetParam().callerBytes);
    EXPECT_EQ(ReadBytes(FilePath()), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TextFileShortWriteTest,
    ::testing::Values(ShortWrite{"AfterCrLf", 4, 3, "ab\r\n"},
                      ShortWrite{"InsideCrLf", 3, 2, "ab\r"},
                      ShortWrite{"NothingFits", 0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
