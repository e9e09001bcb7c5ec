/*
 * A byte string built on std::string, with lengths and positions passed as int. Arguments outside
 * the valid range are clamped instead of reported, while cutting and joining with + make new
 * strings and leave their operands alone.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <utility>

// A null pointer gives an empty string, because std::string may not be built from one.
CString::CString(const char* text) : m_bytes(text ? text : "") {}

CString::CString(const char* bytes, int length) : m_bytes(bytes, static_cast<size_t>(std::max(length, 0))) {}

CString::CString(const std::string& bytes) : m_bytes(bytes) {}

CString::CString(std::string&& bytes) : m_bytes(std::move(bytes)) {}

int CString::GetLength() const { return static_cast<int>(m_bytes.size()); }

bool CString::IsEmpty() const { return m_bytes.empty(); }

const char* CString::GetString() const { return m_bytes.c_str(); }

const std::string& CString::Bytes() const { return m_bytes; }

void CString::Empty() { m_bytes.clear(); }

CString CString::Left(int count) const
{
    return CString(m_bytes.substr(0, static_cast<size_t>(std::clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const
{
    // The clamp matters here: substr throws for a start past the end, whereas a start equal to the
    // length gives an empty string.
    return CString(m_bytes.substr(static_cast<size_t>(std::clamp(first, 0, GetLength()))));
}

CString& CString::operator+=(const CString& tail)
{
    m_bytes += tail.m_bytes;
    return *this;
}

CString operator+(const CString& head, const CString& tail)
{
    CString joined(head);
    joined += tail;
    return joined;
}

bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
