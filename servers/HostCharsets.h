#pragma once

#include "platform/core/CString.h"

#include <string>

// The charset a WHOIS server is known to answer in: from the user's tables
// (vantrel/charsets.tsv in the data folders, those of the XDG data search
// first; the first naming the host takes precedence), then from the program's
// own table. Empty when none names the host. A bad row of a user's table, and
// a table that is not a regular file or cannot be read, are skipped with one
// line on stderr each; a table is never waited for.
std::string HostCharset(const CString& host);
