#pragma once

class QWidget;

// Puts the keyboard focus into a dialog's control as the dialog manager does:
// an edit field then has its whole text selected, so typing replaces it.
void FocusControl(QWidget* control);
