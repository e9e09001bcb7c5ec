#include "servers/HostCharsets.h"

#include "servers/CharsetTable.h"

#include "platform/core/AsciiCase.h"
#include "platform/file/DataFolders.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The charset of the host in one user's table; its bad rows are reported as
// they are read, whether or not the host has a row.
std::optional<std::string> CharsetInUserTable(const QString& path, const std::string& host)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vantrel: %s: %s; table skipped\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    const std::vector<CharsetRow> rows = ReadCharsetTable(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), [&](const CharsetFault& fault) {
            std::fprintf(stderr, "vantrel: %s:%d: %s; row skipped\n", qPrintable(path), fault.line,
                         fault.reason.c_str());
        });
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const CharsetRow& r) { return r.host == host; });
    return row != rows.end() ? std::optional(row->charset) : std::nullopt;
}

}  // namespace

std::string HostCharset(const CString& host)
{
    const std::string wanted = AsciiLowered(host.Bytes());
    for (const std::filesystem::path& folder : DataFolders("vantrel")) {
        const std::filesystem::path table = folder / "charsets.tsv";
        std::error_code error;
        if (!std::filesystem::exists(table, error)) {
            continue;
        }
        if (std::optional<std::string> charset = CharsetInUserTable(QFile::decodeName(table.c_str()), wanted)) {
            return *charset;
        }
    }
    const std::span<const BuiltInCharset> builtIn = BuiltInCharsets();
    const auto row =
        std::find_if(builtIn.begin(), builtIn.end(), [&](const BuiltInCharset& r) { return wanted == r.host; });
    return row != builtIn.end() ? std::string(row->charset) : std::string();
}
