#pragma once

#include "platform/core/CString.h"
#include "platform/core/CoreApi.h"

#include <memory>

// An ordered, growable array of strings that owns its elements. The growth step
// is how many elements the storage grows by when an append needs room; 0 lets
// the array choose (it grows geometrically, so appends cost amortised O(1)).
class PLATFORM_CORE_API CStringArray {
public:
    CStringArray();
    ~CStringArray();
    CStringArray(const CStringArray&) = delete;
    CStringArray& operator=(const CStringArray&) = delete;

    int GetSize() const;
    // A count of 0 removes every element and releases the storage. The growth
    // step becomes growBy unless growBy is -1.
    void SetSize(int count, int growBy = -1);
    // Stores a copy of text at index, growing the array to index + 1 elements
    // first when index is at or past the end.
    void SetAtGrow(int index, const CString& text);

    const CString& GetAt(int index) const;
    const CString& operator[](int index) const;
    CString& operator[](int index);

    // The storage's state: how many elements fit before it must grow, and the step.
    int GetCapacity() const;
    int GetGrowBy() const;

private:
    void Reserve(int capacity);
    int NextCapacity(int needed) const;

    std::unique_ptr<CString[]> m_pData;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};
