/*
 * Turns the text of a bootstrap registry into lists of lowercased entries with their HTTPS base
 * URLs. The JSON tree is walked once, and a service that lacks an entry or a usable URL is passed
 * over without failing the others. An empty result comes with a reason in fault; on success fault
 * keeps whatever it held before.
 */
#include "rdap/BootstrapServices.h"

#include "platform/core/AsciiCase.h"
#include "rdap/JsonTree.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsHttps(std::string_view url)
{
    constexpr std::string_view kHttps = "https://";
    return url.size() > kHttps.size() && AsciiLowered(url.substr(0, kHttps.size())) == kHttps;
}

std::vector<std::string> Strings(const JsonValue& array)
{
    std::vector<std::string> strings;
    for (const JsonMember& item : array.members) {
        if (item.value.type == JsonValue::Type::String) {
            strings.push_back(item.value.text);
        }
    }
    return strings;
}

}  // namespace

BootstrapServices ParseBootstrapServices(const std::string& text, std::string& fault)
{
    BootstrapServices registry;
    const JsonParse parse = ParseJson(text);
    // The parse keeps what it read before a fault, but a registry cut short is refused whole.
    if (!parse.complete) {
        fault = "not valid JSON";
        return registry;
    }
    const JsonValue* services = parse.root.type == JsonValue::Type::Object ? parse.root.Find("services") : nullptr;
    if (services == nullptr || services->type != JsonValue::Type::Array) {
        fault = "no list of services, so no bootstrap registry";
        return registry;
    }
    for (const JsonMember& service : services->members) {
        const auto& parts = service.value.members;
        if (service.value.type != JsonValue::Type::Array || parts.size() < 2) {
            continue;
        }
        BootstrapService entry;
        entry.entries = Strings(parts[0].value);
        std::transform(entry.entries.begin(), entry.entries.end(), entry.entries.begin(),
                       [](const std::string& name) { return AsciiLowered(name); });
        for (std::string& url : Strings(parts[1].value)) {
            if (IsHttps(url)) {
                entry.urls.push_back(url.ends_with('/') ? url : url + '/');
            }
        }
        if (!entry.entries.empty() && !entry.urls.empty()) {
            registry.push_back(std::move(entry));
        }
    }
    if (registry.empty()) {
        fault = "no service with an HTTPS base URL";
    }
    return registry;
}
