/*
 * Checks which outcome the bounded file read gives: Read with every byte, Missing without a fault,
 * or Skipped with a reason. The files are made in a temporary folder that lives as long as one
 * test, and each read gets its size bound along with the path.
 */
#include "platform/file/DataFile.h"

#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

using Outcome = DataFileRead::Outcome;

class DataFileTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const char* name) const
    {
        return std::filesystem::path(m_folder.path().toStdString()) / name;
    }

    std::filesystem::path Write(const char* name, const std::string& bytes) const
    {
        const std::filesystem::path path = PathOf(name);
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(DataFileTest, ReadsARegularFileWhole)
{
    // The length of 16 is needed to carry the text past its NUL.
    const std::string bytes("host\tcharset\r\n\0\xff", 16);
    const DataFileRead read = ReadDataFile(Write("table.tsv", bytes), 1024);
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_EQ(read.bytes, bytes);
}

TEST_F(DataFileTest, AMissingFileIsNoFault)
{
    EXPECT_EQ(ReadDataFile(PathOf("none.tsv"), 1024).outcome, Outcome::Missing);
    // A missing folder counts the same as a missing file.
    EXPECT_EQ(ReadDataFile(PathOf("none") / "table.tsv", 1024).outcome, Outcome::Missing);
}

// A named pipe without a writer would block an ordinary open for ever; one
// with a writer would feed the table whatever the writer likes.
TEST_F(DataFileTest, SkipsWhatIsNoRegularFileWithoutWaiting)
{
    testsupport::Fifo fifo(PathOf("fifo.tsv").string());
    ASSERT_TRUE(fifo.Made());
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {fifo.Path(), "not a regular file"},
        {m_folder.path().toStdString(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        const DataFileRead read = ReadDataFile(c.path, 1024);
        EXPECT_EQ(read.outcome, Outcome::Skipped) << c.path;
        EXPECT_EQ(read.reason, c.reason) << c.path;
        EXPECT_TRUE(read.bytes.empty()) << c.path;
    }
}

TEST_F(DataFileTest, SkipsAFileOverTheBound)
{
    const std::filesystem::path path = Write("big.tsv", std::string(1025, 'x'));
    const DataFileRead read = ReadDataFile(path, 1024);
    EXPECT_EQ(read.outcome, Outcome::Skipped);
    EXPECT_EQ(read.reason, "larger than 1024 bytes");
    // The bound is inclusive: the same 1025 bytes are read once it is 1025.
    EXPECT_EQ(ReadDataFile(path, 1025).outcome, Outcome::Read);
}

}  // namespace
