#pragma once

#include "platform/core/CString.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

inline constexpr int LB_ERR = -1;

// A list box that keeps its items in the order they were added.
class PLATFORM_UI_API CListBox : public CWnd {
public:
    void ResetContent();
    // Returns the new item's index.
    int AddString(const CString& text);
    int GetCount() const;
    // LB_ERR when no item is selected.
    int GetCurSel() const;
    // Selects the item and scrolls it into view; index -1 clears the
    // selection; LB_ERR for an index out of range.
    int SetCurSel(int index);
    // The item's length, or LB_ERR (text emptied) for an index out of range.
    int GetText(int index, CString& text) const;
};
