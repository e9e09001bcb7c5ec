#include "rdap/BootstrapFiles.h"

#include "platform/file/DataFolders.h"

#include <fstream>
#include <iterator>

std::vector<std::filesystem::path> BootstrapFolders() { return DataFolders(std::filesystem::path("vantrel") / "rdap"); }

bool ReadWholeFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
