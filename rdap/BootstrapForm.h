#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What each of IANA's four bootstrap registries maps to base URLs.
enum class BootstrapKind { Dns, Ipv4, Ipv6, Asn };

struct BootstrapFile {
    const char* name;
    BootstrapKind kind;
};

inline constexpr BootstrapFile kBootstrapFiles[] = {
    {"dns.json", BootstrapKind::Dns},
    {"ipv4.json", BootstrapKind::Ipv4},
    {"ipv6.json", BootstrapKind::Ipv6},
    {"asn.json", BootstrapKind::Asn},
};

// What a text is as a registry of its kind in the RFC 9224 form: its
// publication date and its number of services, or the first fault found.
struct BootstrapForm {
    std::string fault;  // "" when the text is in the form
    std::string publication;
    std::size_t services = 0;
};

// The form's rules: one JSON object of "version" ("1.0"), "publication" (a
// date and time in UTC, "2026-07-23T02:00:03Z"), "services" and maybe
// "description"; each service [[entries...], [base URLs...]], entries of the
// kind, base URLs of http or https ending in "/", and at least one service
// with an https URL, as only those count.
BootstrapForm CheckBootstrapForm(std::string_view text, BootstrapKind kind);

// The publication date of a registry's text, "" when it gives none in the form.
std::string PublicationOf(std::string_view text);

// Whether one publication date (both in the form) comes before the other.
bool PublishedBefore(const std::string& date, const std::string& other);
