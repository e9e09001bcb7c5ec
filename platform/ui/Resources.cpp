/*
 * Resources are looked up by ID in the tables of the module that g_module points to. Dialogs,
 * menus and strings are searched on each call, while an icon is built at its first request and
 * then served from LoadedIcons.
 */
#include "platform/ui/Resources.h"

#include "platform/ui/IconHandle.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

const ResourceModule* g_module = nullptr;

template <typename Resource>
const Resource* FindById(std::span<const Resource> resources, UINT id)
{
    // A linear search: with duplicate IDs the first entry wins, and the result points into the
    // module's own table.
    const auto found =
        std::find_if(resources.begin(), resources.end(), [id](const Resource& resource) { return resource.id == id; });
    return found != resources.end() ? &*found : nullptr;
}

// Icons are loaded once and live as long as the program, like the handles of a module's icons.
std::map<UINT, std::unique_ptr<HICON__>>& LoadedIcons()
{
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}

}  // namespace

void AfxSetResourceModule(const ResourceModule* module) { g_module = module; }

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    return g_module != nullptr ? FindById(g_module->dialogs, id) : nullptr;
}

const MenuTemplate* AfxFindMenuTemplate(UINT id)
{
    const MenuResource* menu = g_module != nullptr ? FindById(g_module->menus, id) : nullptr;
    return menu != nullptr ? menu->menu : nullptr;
}

BOOL AfxLoadString(UINT id, CString& text)
{
    const StringResource* string = g_module != nullptr ? FindById(g_module->strings, id) : nullptr;
    // An empty string resource and a missing one both leave the text empty; only the return value
    // tells them apart.
    text = string != nullptr ? CString(string->text) : CString();
    return string != nullptr;
}

HICON AfxLoadIcon(UINT id)
{
    auto& icons = LoadedIcons();
    // The cache is asked before the module, so an icon once loaded keeps its handle even if
    // another module is set.
    if (const auto loaded = icons.find(id); loaded != icons.end()) {
        return loaded->second.get();
    }
    const IconResource* resource = g_module != nullptr ? FindById(g_module->icons, id) : nullptr;
    // A miss is not remembered: the next call searches again.
    if (resource == nullptr) {
        return nullptr;
    }
    auto handle = std::make_unique<HICON__>();
    for (const char* image : resource->images) {
        handle->icon.addFile(QString::fromUtf8(image));
    }
    // The map keeps ownership; callers get a borrowed handle.
    return icons.emplace(id, std::move(handle)).first->second.get();
}
