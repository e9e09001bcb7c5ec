/*
 * Checks that a group of files is replaced with new contents, creating missing folders, and that a
 * failure while preparing one leaves them all alone. The tests fill a temporary folder, run
 * ReplaceFiles once and compare the whole tree with the expected one, so a leftover temporary file
 * would show up too.
 */
#include "platform/file/ReplaceFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

class ReplaceFilesTest : public ::testing::Test {
protected:
    std::filesystem::path Root() const { return m_folder.path().toStdString(); }

    // Every file under the root with its contents, by its path below the root.
    std::map<std::string, std::string> Tree() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                // Keyed by the relative path, so the expectations needn't know the temporary
                // folder's name.
                files[entry.path().lexically_relative(Root()).string()] = {std::istreambuf_iterator<char>(file),
                                                                           std::istreambuf_iterator<char>()};
            }
        }
        return files;
    }

    QTemporaryDir m_folder;
};

TEST_F(ReplaceFilesTest, PutsEachInPlaceMakingTheFolderAndReadableByAll)
{
    std::ofstream(Root() / "old.json", std::ios::binary) << "old";
    const FilesReplaced outcome =
        ReplaceFiles({{Root() / "old.json", "new"}, {Root() / "a" / "b" / "made.json", "made"}});
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(outcome.replaced, 2u);
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"old.json", "new"}, {"a/b/made.json", "made"}}));
    struct stat status {};
    ASSERT_EQ(::stat((Root() / "a" / "b" / "made.json").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A file that cannot be written leaves every other one as it was, and no
// temporary file behind.
TEST_F(ReplaceFilesTest, AFailureBeforeTheRenamesReplacesNothing)
{
    // Comes first in the list, so replacing file by file would already have changed it when the
    // second one fails.
    std::ofstream(Root() / "first.json", std::ios::binary) << "old";
    std::ofstream(Root() / "plain", std::ios::binary) << "a file, not a folder";
    const FilesReplaced outcome =
        ReplaceFiles({{Root() / "first.json", "new"}, {Root() / "plain" / "second.json", "x"}});
    // Searching at position 0 alone makes this a prefix test; the fault names "plain", the file
    // standing where a folder is needed.
    EXPECT_EQ(outcome.fault.rfind((Root() / "plain").string() + ": ", 0), 0u) << outcome.fault;
    EXPECT_EQ(outcome.replaced, 0u);
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"first.json", "old"}, {"plain", "a file, not a folder"}}));
}

}  // namespace
