/*
 * Finds and reads the registry and supplement files in an ordered list of folders, where earlier
 * folders win. Both loaders read through ReadBootstrapFile, which turns an absent or unusable file
 * into nothing, so that the search goes on to the next folder. A registry comes whole from one
 * folder, while supplement rows are merged from all of them. Faults go to standard error and do
 * not stop the loading.
 */
#include "rdap/BootstrapFiles.h"

#include "platform/file/DataFile.h"
#include "platform/file/DataFolders.h"

#include <cstdio>
#include <set>

namespace {

const std::filesystem::path kSubfolder = std::filesystem::path("vantrel") / "rdap";

}  // namespace

std::vector<std::filesystem::path> BootstrapFolders() { return DataFolders(kSubfolder); }

std::optional<std::filesystem::path> UserBootstrapFolder() { return UserDataFolder(kSubfolder); }

void ReportSkippedFile(const std::filesystem::path& path, const std::string& reason)
{
    std::fprintf(stderr, "vantrel: %s: %s; file skipped\n", path.c_str(), reason.c_str());
}

std::optional<std::string> ReadBootstrapFile(const std::filesystem::path& path)
{
    DataFileRead read = ReadDataFile(path, kBootstrapFileLimit);
    switch (read.outcome) {
    case DataFileRead::Outcome::Read: return std::move(read.bytes);
    case DataFileRead::Outcome::Skipped: ReportSkippedFile(path, read.reason); break;
    // Silent, unlike a skipped file: a folder without the file is an ordinary case.
    case DataFileRead::Outcome::Missing: break;
    }
    return std::nullopt;
}

std::optional<InstalledRegistry> LoadInstalledRegistry(const std::vector<std::filesystem::path>& folders,
                                                       const char* name)
{
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / name;
        std::optional<std::string> text = ReadBootstrapFile(path);
        if (!text) {
            continue;
        }
        std::string fault;
        BootstrapServices services = ParseBootstrapServices(*text, fault);
        // The services decide, not the fault text: a file that yields none is reported and the
        // next folder tried.
        if (!services.empty()) {
            return InstalledRegistry{path, *std::move(text), std::move(services)};
        }
        ReportSkippedFile(path, fault);
    }
    return std::nullopt;
}

std::vector<SupplementRow> LoadSupplement(const std::vector<std::filesystem::path>& folders)
{
    std::vector<SupplementRow> rows;
    std::set<std::string> tlds;
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / kSupplementFile;
        const std::optional<std::string> text = ReadBootstrapFile(path);
        if (!text) {
            continue;
        }
        const auto report = [&path](const TableFault& fault) {
            std::fprintf(stderr, "vantrel: %s:%d: %s; row skipped\n", path.c_str(), fault.line, fault.reason.c_str());
        };
        for (SupplementRow& row : ReadSupplementTable(*text, report)) {
            // The set holds the TLDs of all folders read so far, so a repeat within one file loses
            // to the earlier row too. The insert copies the name before the row is moved from.
            if (tlds.insert(row.tld).second) {
                rows.push_back(std::move(row));
            }
        }
    }
    return rows;
}
