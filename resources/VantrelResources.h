#pragma once

#include "platform/ui/Resources.h"

// Vantrel's resources: dialog templates 102 and 133, icon 128, menu 130 and
// the string table. Hand it to AfxSetResourceModule before the first window.
const ResourceModule* VantrelResources();

// The templates, for code that lays out or checks the windows.
const DialogTemplate& QueryDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
