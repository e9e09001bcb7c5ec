#pragma once

#include "platform/ui/Resources.h"

#include <span>

// Vantrel's string table: string 103 and the tooltip texts, keyed by control ID.
std::span<const StringResource> VantrelStrings();
