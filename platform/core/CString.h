#pragma once

#include "platform/core/CoreApi.h"

#include <string>

// A string of 8-bit bytes. Any byte value may occur inside it, NUL included;
// GetString() always offers the bytes followed by a terminating NUL.
class PLATFORM_CORE_API CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: converts like the class library's string does
    CString(const char* bytes, int length);
    explicit CString(const std::string& bytes);
    explicit CString(std::string&& bytes);

    int GetLength() const;
    bool IsEmpty() const;
    const char* GetString() const;
    const std::string& Bytes() const;
    void Empty();

    CString Left(int count) const;
    CString Mid(int first) const;

    CString& operator+=(const CString& tail);
    friend PLATFORM_CORE_API CString operator+(const CString& head, const CString& tail);
    friend PLATFORM_CORE_API bool operator==(const CString& a, const CString& b);

private:
    std::string m_bytes;
};
