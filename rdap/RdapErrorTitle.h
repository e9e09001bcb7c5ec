#pragma once

#include "rdap/RdapApi.h"

#include <string>
#include <string_view>

// Server text as one line for a box: control characters as single blanks,
// characters that would break the line or reorder it, and the C1 controls,
// as marks such as "<U+202E>" (as the result view shows them), at most 200
// bytes, cut at a character's end with an ellipsis.
RDAP_API std::string BoxLine(std::string_view text);

// The title of an RDAP error body ("title", else the first description
// line), or "" when the body carries none, as one line for a box.
RDAP_API std::string RdapErrorTitle(const std::string& body);
