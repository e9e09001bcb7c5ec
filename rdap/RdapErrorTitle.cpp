/*
 * Makes server text fit for one line of a message box and picks the line that best names an error.
 * RdapErrorTitle parses the body, gathers the candidates in order of preference and returns the
 * first one that BoxLine leaves non-empty.
 */
#include "rdap/RdapErrorTitle.h"

#include "platform/core/MarkedCharacters.h"
#include "platform/core/Utf8Sequence.h"
#include "rdap/AnswerParts.h"
#include "rdap/JsonTree.h"

#include <algorithm>
#include <vector>

namespace {

// What a message box shows of a server's text.
constexpr std::size_t kBoxLineLimit = 200;

}  // namespace

std::string BoxLine(std::string_view text)
{
    std::string line;
    bool cut = false;
    while (!text.empty()) {
        // At least one byte is taken in each round, so the loop moves on even if no valid sequence
        // length is found.
        const auto length = static_cast<std::size_t>(std::max(1, Utf8SequenceLength(text)));
        const std::string_view character = text.substr(0, length);
        text.remove_prefix(length);
        std::string shown(character);
        if (static_cast<unsigned char>(character[0]) < 0x20) {
            // Adds a blank only after text that does not already end in one: "a\r\n\tb" becomes "a
            // b", and leading controls vanish.
            shown.assign(line.empty() || line.back() == ' ' ? 0 : 1, ' ');
        } else if (length > 1 && ShowsAsMark(Utf8CodePoint(character))) {
            shown = MarkFor(Utf8CodePoint(character));
        }
        // Checked before appending, so a character or a mark goes in whole or not at all.
        if (line.size() + shown.size() > kBoxLineLimit) {
            cut = true;
            break;
        }
        line += shown;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return cut ? line + "\xE2\x80\xA6" : line;
}

std::string RdapErrorTitle(const std::string& body)
{
    const JsonParse parse = ParseJson(body);
    if (!parse.hasRoot || parse.root.type != JsonValue::Type::Object) {
        return {};
    }
    // The title, else the first description line (of one string or many) that is not blank.
    std::vector<const JsonValue*> candidates = TakeItems(parse.root.Find("description"));
    // Put in front so that the title wins; a blank one still gives way to the descriptions.
    candidates.insert(candidates.begin(), parse.root.Find("title"));
    for (const JsonValue* candidate : candidates) {
        if (const auto text = PeekString(candidate)) {
            if (std::string line = BoxLine(*text); !line.empty()) {
                return line;
            }
        }
    }
    return {};
}
