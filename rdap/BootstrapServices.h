#pragma once

#include <string>
#include <vector>

// One service of a bootstrap registry as the matching uses it: its entries
// in lower case and its HTTPS base URLs alone, each ending in "/".
struct BootstrapService {
    std::vector<std::string> entries;
    std::vector<std::string> urls;
};

using BootstrapServices = std::vector<BootstrapService>;

// The services of an RFC 9224 registry's text, each [[entries...], [base
// URLs...]], those without an entry or an HTTPS URL left out. Empty, with
// the reason in fault, when the text holds none.
BootstrapServices ParseBootstrapServices(const std::string& text, std::string& fault);
