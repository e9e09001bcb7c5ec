#pragma once

#include "platform/ui/DialogUnits.h"
#include "platform/ui/Resources.h"

class CWnd;
class QWidget;

// Makes the widget of one template row inside the dialog's window, in its
// state from the style bits, and connects its notifications to the dialog's
// message table.
QWidget* CreateControl(const DialogItemTemplate& item, CWnd* dialog, QWidget* window, const DialogUnits& units);
