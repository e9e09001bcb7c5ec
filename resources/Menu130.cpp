#include "resources/Menu130.h"

#include "platform/ui/Menu.h"
#include "resources/ResourceIds.h"

namespace {

constexpr MenuItemTemplate kResultItems[] = {
    {"&Save", ID_RESULT_SAVE},
};

// The popup's own caption is a single blank: only its items are ever shown.
constexpr MenuPopupTemplate kResultPopups[] = {
    {" ", kResultItems},
};

constexpr MenuTemplate kResultMenu = {kResultPopups};

constexpr MenuResource kMenus[] = {
    {IDR_RESULT_MENU, &kResultMenu},
};

}  // namespace

std::span<const MenuResource> VantrelMenus() { return kMenus; }
