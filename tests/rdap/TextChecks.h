#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Checks of a rendered answer's text, for the render tests and the fuzz
// target.
//
// MissingScalars: the strings, integers and booleans of a well-formed answer that its
// rendered text does not show, read by a parser of its own (which keeps the
// last of duplicate keys). The text's labels may change the case of a word
// ("registration" heads "Registration:"), so the search ignores ASCII case,
// and a line break in a value starts a new line, so each line of a value is
// looked for on its own. Left out are the parts that the layout says rather
// than shows: the object's class, the jCard's own syntax (its "vcard" tag,
// property names and value types, the version), and the public ID type that
// becomes "IANA ID". Floating-point numbers are left out too: the parser
// spells them its own way, the text as the answer did.
namespace text_checks {

// Whether the text is UTF-8 throughout (lead bytes and continuations; the
// renderer's own repair decides the finer points).
inline bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF5 ? 0
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Whether every CR begins a CR LF, every LF ends one, and the text ends with one.
inline bool WholeLines(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            return false;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return text.ends_with("\r\n");
}

inline std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else if (text[i] == '\0') {
            line += "\xEF\xBF\xBD";
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

enum class Place { Plain, CardProperties, CardProperty, CardVersion };

inline std::vector<std::string> MissingScalars(const std::string& body, const std::string& rendered)
{
    std::vector<std::string> missing;
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded()) {
        return missing;
    }
    const std::string shown = Lower(rendered);
    const auto look = [&](const std::string& text) {
        for (const std::string& line : LinesOf(text)) {
            if (shown.find(Lower(line)) == std::string::npos) {
                missing.push_back(line);
            }
        }
    };
    // Depth first without recursion, as answers may nest without bound.
    std::vector<std::pair<const nlohmann::json*, Place>> pending{{&answer, Place::Plain}};
    while (!pending.empty()) {
        const auto [value, place] = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            for (const auto& [key, member] : value->items()) {
                const bool className = key == "objectClassName" && member.is_string();
                const bool ianaId = key == "type" && member == "IANA Registrar ID";
                if (key == "vcardArray" && member.is_array() && member.size() >= 2 && member[0] == "vcard" &&
                    member[1].is_array()) {
                    pending.emplace_back(&member[1], Place::CardProperties);
                } else if (!className && !ianaId) {
                    pending.emplace_back(&member, Place::Plain);
                }
            }
        } else if (value->is_array()) {
            for (std::size_t i = 0; i < value->size(); ++i) {
                const auto& item = (*value)[i];
                if (place == Place::CardProperties) {
                    const bool property = item.is_array() && item.size() >= 3 && item[0].is_string();
                    pending.emplace_back(&item, !property              ? Place::Plain
                                                : item[0] == "version" ? Place::CardVersion
                                                                       : Place::CardProperty);
                } else if (place == Place::CardProperty && (i == 0 || i == 2)) {
                    continue;
                } else if (place != Place::CardVersion) {
                    pending.emplace_back(&item, Place::Plain);
                }
            }
        } else if (value->is_string()) {
            look(value->get_ref<const std::string&>());
        } else if (value->is_boolean() || value->is_number_integer()) {
            look(value->dump());
        }
    }
    return missing;
}

}  // namespace text_checks
