#pragma once

#include "platform/ui/WinTypes.h"

// A window class's message table: rows of (message, notification code,
// control ID) and the member function that handles them, searched in
// declaration order, then in the base class's table. A class declares its
// table with DECLARE_MESSAGE_MAP() and defines it in its source file:
//
//     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//         ON_BN_CLICKED(1001, OnButton)
//     END_MESSAGE_MAP()
//
// Exactly one of the three handler pointers of a row is set; which one follows
// from the row's message.

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_NOTIFY, WM_PAINT, WM_QUERYDRAGICON; 0 ends the table
    UINT nCode;     // the notification code of WM_COMMAND and WM_NOTIFY rows
    int nID;        // the control or command ID of WM_COMMAND and WM_NOTIFY rows
    void (CWnd::*pfnCommand)();
    void (CWnd::*pfnNotify)(NMHDR* notification, LRESULT* result);
    HICON (CWnd::*pfnIcon)();
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) BEGIN_MESSAGE_MAP_THEN(theClass, baseClass::GetThisMessageMap())

// A table searched before nextMap, a table of the class's own that ends in
// its base class's: rows that the class makes from data rather than lists.
#define BEGIN_MESSAGE_MAP_THEN(theClass, nextMap)                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass = theClass;                                                   \
        const AFX_MSGMAP* const nextMessageMap = nextMap;                             \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                           \
    {                                                               \
        0, 0, 0, nullptr, nullptr, nullptr                          \
    }                                                               \
    }                                                               \
    ;                                                               \
    static const AFX_MSGMAP messageMap = {nextMessageMap, entries}; \
    return &messageMap;                                             \
    }

#define AFX_COMMAND_ROW(code, id, memberFxn) \
    {WM_COMMAND, code, id, static_cast<void (CWnd::*)()>(&ThisClass::memberFxn), nullptr, nullptr},

#define ON_COMMAND(id, memberFxn) AFX_COMMAND_ROW(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) AFX_COMMAND_ROW(BN_CLICKED, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) AFX_COMMAND_ROW(LBN_DBLCLK, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) AFX_COMMAND_ROW(EN_CHANGE, id, memberFxn)

#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, code, id, nullptr, static_cast<void (CWnd::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn), nullptr},

#define ON_WM_PAINT() {WM_PAINT, 0, 0, static_cast<void (CWnd::*)()>(&ThisClass::OnPaint), nullptr, nullptr},

#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, nullptr, nullptr, static_cast<HICON (CWnd::*)()>(&ThisClass::OnQueryDragIcon)},
