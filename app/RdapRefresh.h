#pragma once

// Fetches IANA's RDAP bootstrap registries into the user's data folder, as
// `vantrel --refresh-rdap` asks, without a window or a display: one line per
// file on standard output, or what stopped it on standard error. Gives the
// exit status: 0 when all four were written, 1 when none was.
int RefreshRdapData();
