#pragma once

#include "platform/core/CString.h"

// The query text as it goes to the server. A query that is an internationalized
// domain name (UTF-8 text with non-ASCII characters, a dot between labels and
// valid under IDNA) goes in its ASCII form, as registries expect it: "bücher.de"
// becomes "xn--bcher-kva.de". Every other query goes as it stands.
CString QueryAsSent(const CString& query);
