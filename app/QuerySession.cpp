#include "app/QueryDlg.h"

void CQueryDlg::OnDblclkServerList()
{
}

DWORD CQueryDlg::StreamInCallback(DWORD_PTR, LPBYTE, LONG, LONG*)
{
    return 0;
}
