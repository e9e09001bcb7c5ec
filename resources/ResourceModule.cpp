#include "resources/Menu130.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "resources/VantrelResources.h"

#include <QtGlobal>

namespace {

constexpr const char* kIconImages[] = {":/icons/icon128-32.png", ":/icons/icon128-16.png"};
constexpr IconResource kIcons[] = {{IDR_MAINFRAME, kIconImages}};

}  // namespace

// Qt's resources of a static library must be registered by hand, outside any namespace.
static void RegisterIconImages() { Q_INIT_RESOURCE(icons); }

const ResourceModule* VantrelResources()
{
    static const bool registered = (RegisterIconImages(), true);
    (void)registered;
    static const DialogTemplate dialogs[] = {QueryDialogTemplate(), AboutDialogTemplate()};
    static const ResourceModule module{dialogs, VantrelStrings(), kIcons, VantrelMenus()};
    return &module;
}
