#pragma once

#include <span>

// One entry of the socket error catalog: a code and its two texts.
struct ErrorCatalogEntry {
    int nCode;
    const char* pszMessage;
    const char* pszExplanation;
};

// The whole catalog, 42 entries, each code once.
std::span<const ErrorCatalogEntry> ErrorCatalog();
