#pragma once

class CQueryDlg;

// After a session that got no reply from a server that public server tables
// mark replaced or gone, shows in the result view what the tables say, as
// the program's own muted line, and keeps the successor for the menu. Every
// other session ends with the view as the session left it and no successor.
void ShowWayOn(CQueryDlg& dialog);
