#pragma once

#include "platform/core/CoreApi.h"
#include "platform/core/Types.h"

#include <string>

// A shared library that joins the class library as an extension module. The
// class library keeps every registered module in one chain, in load order.
struct AFX_EXTENSION_MODULE {
    bool bInitialized = false;
    std::string strName;
};

// Marks the module as initialised under its library's name. Fails (returns
// FALSE) when the name is empty or the module was initialised before.
PLATFORM_CORE_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, const char* libraryName);
// Ends the module and releases its links in the chain.
PLATFORM_CORE_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module);

// One link of the chain; created on the heap for an initialised module and
// released by AfxTermExtensionModule.
class PLATFORM_CORE_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module);
    ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    const AFX_EXTENSION_MODULE& Module() const;

private:
    AFX_EXTENSION_MODULE& m_module;
};

// The names of the modules in the chain, in load order, joined by blanks.
PLATFORM_CORE_API std::string AfxExtensionModuleNames();

// Called by a library whose registration failed while it was being loaded.
// The load cannot go on, so the process ends before the program starts.
[[noreturn]] PLATFORM_CORE_API void AfxFailExtensionLoad(const char* libraryName);

// Registers the enclosing shared library once when it is loaded and ends the
// registration when it is unloaded. Use once in one source file per library.
#define IMPLEMENT_EXTENSION_MODULE(libraryName)                               \
    namespace {                                                               \
    AFX_EXTENSION_MODULE extensionModule;                                     \
    struct ExtensionRegistration {                                            \
        ExtensionRegistration()                                               \
        {                                                                     \
            if (!AfxInitExtensionModule(extensionModule, libraryName))        \
                AfxFailExtensionLoad(libraryName);                            \
            new CDynLinkLibrary(extensionModule);                             \
        }                                                                     \
        ~ExtensionRegistration() { AfxTermExtensionModule(extensionModule); } \
    } extensionRegistration;                                                  \
    }
