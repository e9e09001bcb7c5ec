#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

// Reads an unsigned number the way a saving exchange reads a number field
// (DDX_Text for UINT tells the rule). FALSE leaves value unchanged.
bool ParseUnsignedText(const QString& field, UINT& value);
