#pragma once

#include "platform/ui/Resources.h"

#include <span>

// Vantrel's menus for the resource module: menu 130, the result view's popup
// with its one item "&Save" (command 40001).
std::span<const MenuResource> VantrelMenus();
