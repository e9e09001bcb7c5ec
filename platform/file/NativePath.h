#pragma once

#include "platform/file/FileApi.h"

#include <QString>

#include <string>

// The bytes of the path that a path in Qt's file dialog stands for. Qt shows
// a name that is not UTF-8 with U+FFFD in place of its bad bytes, so such a
// name is looked up among its folder's own entries; a name that no entry
// shows as is a new one, written as UTF-8.
struct PLATFORM_FILE_API NativePath {
    std::string bytes;
    bool ambiguous = false;  // several entries of one folder show as the same name
};

PLATFORM_FILE_API NativePath NativePathOf(const QString& absolutePath);
