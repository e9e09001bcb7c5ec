#include "app/QueryDlg.h"

void CQueryDlg::OnResultMsgFilter(NMHDR*, LRESULT*)
{
}

void CQueryDlg::OnSave()
{
}
