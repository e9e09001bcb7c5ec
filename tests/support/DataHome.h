#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

// A private folder tree for the XDG data search: HOME, XDG_DATA_HOME
// (data-home) and XDG_DATA_DIRS (data-dirs) point into it while the object
// lives and come back as they were after.
class DataHome {
public:
    DataHome()
    {
        std::string name = (std::filesystem::temp_directory_path() / "vantrel-data-XXXXXX").string();
        m_root = mkdtemp(name.data()) != nullptr ? name : std::string();
        for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* value = std::getenv(variable);
            m_saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // Nothing of the machine's own: only what a test puts here counts.
        Set("HOME", Path("home"));
        Set("XDG_DATA_HOME", Path("data-home"));
        Set("XDG_DATA_DIRS", Path("data-dirs"));
    }
    ~DataHome()
    {
        for (const auto& [variable, value] : m_saved) {
            value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
        }
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
    void Set(const char* variable, const std::string& value) { setenv(variable, value.c_str(), 1); }
    void Unset(const char* variable) { unsetenv(variable); }

    // Writes vantrel/<file> under the base directory.
    void Write(const std::string& base, const std::string& file, const std::string& text) const
    {
        const auto path = std::filesystem::path(base) / "vantrel" / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace testsupport
