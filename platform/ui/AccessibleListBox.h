#pragma once

// Lets assistive technology see a list box as a list of its items, each with
// its name, place and selection, and offer "activate" on the list and on its
// selected item: what a double-click on the selected item does, run once the
// request has been answered. Safe to call again; takes effect for lists
// queried afterwards.
void InstallAccessibleListBoxes();
