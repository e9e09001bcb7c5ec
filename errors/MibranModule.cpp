#include "platform/core/ExtensionModule.h"

// Mibran joins the class library's chain of extension modules when it is loaded.
IMPLEMENT_EXTENSION_MODULE("libmibran.so")
