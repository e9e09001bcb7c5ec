#include "platform/file/NativePath.h"

#include <QFile>

#include <dirent.h>
#include <vector>

namespace {

// The entries of a folder that Qt shows under the given name.
std::vector<std::string> EntriesShownAs(const std::string& folder, const QString& name)
{
    std::vector<std::string> entries;
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return entries;
    while (const dirent* entry = readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == name)
            entries.emplace_back(entry->d_name);
    }
    closedir(listing);
    return entries;
}

}  // namespace

NativePath NativePathOf(const QString& absolutePath)
{
    NativePath path;
    for (const QString& name : absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const std::string folder = path.bytes.empty() ? std::string("/") : path.bytes;
        path.bytes += '/';
        // Without U+FFFD the name was shown from UTF-8, and UTF-8 gives back its bytes.
        if (!name.contains(QChar::ReplacementCharacter)) {
            path.bytes += QFile::encodeName(name).toStdString();
            continue;
        }
        const std::vector<std::string> entries = EntriesShownAs(folder, name);
        path.ambiguous = path.ambiguous || entries.size() > 1;
        path.bytes += entries.size() == 1 ? entries.front() : QFile::encodeName(name).toStdString();
    }
    if (path.bytes.empty())
        path.bytes.push_back('/');
    return path;
}
