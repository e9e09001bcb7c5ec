/*
 * Keeps strings in one heap block, of which the first m_nSize slots are in use and the rest are
 * spare. SetSize is where the size changes: SetAtGrow goes through it, and it calls Reserve when
 * the block is too small.
 */
#include "platform/core/CStringArray.h"

#include <algorithm>
#include <cassert>
#include <utility>

CStringArray::CStringArray() = default;

CStringArray::~CStringArray() = default;

int CStringArray::GetSize() const { return m_nSize; }

int CStringArray::GetCapacity() const { return m_nMaxSize; }

int CStringArray::GetGrowBy() const { return m_nGrowBy; }

void CStringArray::SetSize(int count, int growBy)
{
    assert(count >= 0);
    if (growBy != -1)
        m_nGrowBy = growBy;
    if (count == 0) {
        m_pData.reset();
        m_nSize = 0;
        m_nMaxSize = 0;
        return;
    }
    if (count > m_nMaxSize)
        Reserve(NextCapacity(count));
    // The slots given up stay allocated, so they are emptied now; a later growth within the
    // capacity must show empty strings there.
    for (int i = count; i < m_nSize; ++i)
        m_pData[i].Empty();
    m_nSize = count;
}

void CStringArray::SetAtGrow(int index, const CString& text)
{
    assert(index >= 0);
    if (index >= m_nSize)
        SetSize(index + 1, -1);
    m_pData[index] = text;
}

const CString& CStringArray::GetAt(int index) const
{
    assert(index >= 0 && index < m_nSize);
    return m_pData[index];
}

const CString& CStringArray::operator[](int index) const { return GetAt(index); }

CString& CStringArray::operator[](int index)
{
    assert(index >= 0 && index < m_nSize);
    return m_pData[index];
}

int CStringArray::NextCapacity(int needed) const
{
    // With no step set, a full array of 8 asked for 9 grows by max(4, 4) to 12.
    const int step = m_nGrowBy > 0 ? m_nGrowBy : std::max(4, m_nMaxSize / 2);
    return std::max(needed, m_nMaxSize + step);
}

void CStringArray::Reserve(int capacity)
{
    auto storage = std::make_unique<CString[]>(static_cast<size_t>(capacity));
    for (int i = 0; i < m_nSize; ++i)
        storage[i] = std::move(m_pData[i]);
    m_pData = std::move(storage);
    m_nMaxSize = capacity;
}
