#pragma once

#include "rdap/BootstrapServices.h"
#include "rdap/SupplementTable.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The longest bootstrap or supplement file taken, read or fetched: some 14
// times IANA's dns.json of 2026 (71 KB), so growth passes and a file that is
// something else entirely does not.
inline constexpr std::size_t kBootstrapFileLimit = 1024 * 1024;

// The name of the supplement beside the four registries.
inline constexpr const char* kSupplementFile = "supplement.tsv";

// The folders that may hold the bootstrap registries, the first to be read
// first: vantrel/rdap under $XDG_DATA_HOME (or ~/.local/share), under each of
// $XDG_DATA_DIRS (or /usr/local/share and /usr/share), and last
// ../share/vantrel/rdap beside the program, which serves the build tree and
// an installed tree moved elsewhere.
std::vector<std::filesystem::path> BootstrapFolders();

// The folder of the user's own copies, under $XDG_DATA_HOME (or
// ~/.local/share); nothing when neither is set.
std::optional<std::filesystem::path> UserBootstrapFolder();

// The bytes of a data file; nothing when there is none, and nothing when it
// is no regular file or cannot be read, which is said on standard error.
std::optional<std::string> ReadBootstrapFile(const std::filesystem::path& path);

// The registry of one name (dns.json, ...) that the program uses: the first
// of the folders whose file holds a registry. A file there that holds none
// is passed over with one line on standard error.
struct InstalledRegistry {
    std::filesystem::path path;
    std::string text;
    BootstrapServices services;
};
std::optional<InstalledRegistry> LoadInstalledRegistry(const std::vector<std::filesystem::path>& folders,
                                                       const char* name);

// Says on standard error, in one line, that a data file was passed over and why.
void ReportSkippedFile(const std::filesystem::path& path, const std::string& reason);

// The supplement rows of every folder's supplement.tsv, read in the folders'
// order, so the first folder's row of a TLD is the one kept. A bad row is
// skipped with one line on standard error.
std::vector<SupplementRow> LoadSupplement(const std::vector<std::filesystem::path>& folders);
