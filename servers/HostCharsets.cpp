#include "servers/HostCharsets.h"

#include "servers/CharsetTable.h"

#include "platform/core/AsciiCase.h"
#include "platform/file/DataFile.h"
#include "platform/file/DataFolders.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// A user's table holds a few rows; anything near this size is no table.
constexpr std::size_t kMostTableBytes = 1 << 20;

// The charset of the host in one user's table; its bad rows are reported as
// they are read, whether or not the host has a row. A table that is not a
// regular file, or cannot be read, is skipped with one line on stderr.
std::optional<std::string> CharsetInUserTable(const std::filesystem::path& path, const std::string& host)
{
    const DataFileRead table = ReadDataFile(path, kMostTableBytes);
    if (table.outcome == DataFileRead::Outcome::Skipped) {
        std::fprintf(stderr, "vantrel: %s: %s; table skipped\n", path.c_str(), table.reason.c_str());
    }
    if (table.outcome != DataFileRead::Outcome::Read) {
        return std::nullopt;
    }
    const std::vector<CharsetRow> rows = ReadCharsetTable(table.bytes, [&](const CharsetFault& fault) {
        std::fprintf(stderr, "vantrel: %s:%d: %s; row skipped\n", path.c_str(), fault.line, fault.reason.c_str());
    });
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const CharsetRow& r) { return r.host == host; });
    return row != rows.end() ? std::optional(row->charset) : std::nullopt;
}

}  // namespace

std::string HostCharset(const CString& host)
{
    const std::string wanted = AsciiLowered(host.Bytes());
    for (const std::filesystem::path& folder : DataFolders("vantrel")) {
        if (std::optional<std::string> charset = CharsetInUserTable(folder / "charsets.tsv", wanted)) {
            return *charset;
        }
    }
    const std::span<const BuiltInCharset> builtIn = BuiltInCharsets();
    const auto row =
        std::find_if(builtIn.begin(), builtIn.end(), [&](const BuiltInCharset& r) { return wanted == r.host; });
    return row != builtIn.end() ? std::string(row->charset) : std::string();
}
