#pragma once

#include "platform/core/CString.h"

// The WHOIS server a reply refers the query on to, or an empty string when it
// names none. Lines are looked at as "key: value", keys in any case and
// indented or not, in this order of keys, the first usable value of the first
// key that has one counting: "refer" and "whois" (IANA), "Registrar WHOIS
// Server", "Whois Server", then "ReferralServer" with a whois:// value on
// port 43 (ARIN). A value counts when it is a host name with at least two
// labels other than the asked host; empty values, rwhois:// and other ports,
// addresses and anything else that is no host name are passed over.
CString ReferralServer(const CString& reply, const CString& askedHost);
