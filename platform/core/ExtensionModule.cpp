/*
 * Keeps the process-wide list of loaded extension modules. A module is first marked as
 * initialised, then a heap-allocated link adds itself to the chain; at unload the module's links
 * are taken out and deleted. The chain holds plain pointers to links, which refer to their module,
 * so a module must outlive its links.
 */
#include "platform/core/ExtensionModule.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// The chain outlives every library's static objects: it is never destroyed,
// so a library unloaded during exit processing can still leave it.
std::vector<CDynLinkLibrary*>& Chain()
{
    static auto* chain = new std::vector<CDynLinkLibrary*>;
    return *chain;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, const char* libraryName)
{
    if (module.bInitialized || libraryName == nullptr || *libraryName == '\0')
        return FALSE;
    module.strName = libraryName;
    module.bInitialized = true;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module)
{
    auto& chain = Chain();
    std::vector<CDynLinkLibrary*> released;
    // The destructor does not touch the chain, so the pointers must leave it here before the links
    // are deleted below.
    std::erase_if(chain, [&](CDynLinkLibrary* link) {
        if (&link->Module() != &module)
            return false;
        released.push_back(link);
        return true;
    });
    for (CDynLinkLibrary* link : released)
        delete link;
    module.bInitialized = false;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module) : m_module(module) { Chain().push_back(this); }

CDynLinkLibrary::~CDynLinkLibrary() = default;

const AFX_EXTENSION_MODULE& CDynLinkLibrary::Module() const { return m_module; }

std::string AfxExtensionModuleNames()
{
    std::string names;
    for (const CDynLinkLibrary* link : Chain()) {
        if (!names.empty())
            names += ' ';
        names += link->Module().strName;
    }
    return names;
}

void AfxFailExtensionLoad(const char* libraryName)
{
    std::fprintf(stderr, "%s: registration with the class library failed; the program cannot start\n",
                 libraryName ? libraryName : "library");
    // Ends the process without running exit handlers or static destructors, as the libraries may
    // be only partly set up.
    _exit(127);
}
