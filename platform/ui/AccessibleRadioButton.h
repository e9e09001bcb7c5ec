#pragma once

// Lets assistive technology see every AutoRadioButton as a radio button with
// its checked state (Qt calls a checkable button that is not auto-exclusive a
// check box). Its one action clicks the button, as the pointer would. Safe to
// call again; takes effect for buttons queried afterwards.
void InstallAccessibleRadioButtons();
