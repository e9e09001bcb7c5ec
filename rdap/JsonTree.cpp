#include "rdap/JsonTree.h"

#include "rdap/Utf8Repair.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <map>

namespace {

// Builds the tree from the parser's events, keeping what a tree of the
// library's own would drop: duplicate keys, member order, number spelling.
// The spellings of the numbers that the parser cannot keep, by their place
// among the text's numbers (0 for the first).
using NumberSpellings = std::map<std::size_t, std::string>;

class TreeBuilder {
public:
    TreeBuilder(JsonParse& parse, const NumberSpellings& spellings) : m_parse(parse), m_spellings(spellings) {}

    bool null() { return Add(JsonValue::Type::Null, "null"); }
    bool boolean(bool value) { return Add(JsonValue::Type::Boolean, value ? "true" : "false"); }
    bool number_integer(std::int64_t value) { return Number(std::to_string(value)); }
    bool number_unsigned(std::uint64_t value) { return Number(std::to_string(value)); }
    bool number_float(double, const std::string& written) { return Number(written); }
    bool string(std::string& value) { return Add(JsonValue::Type::String, std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return true; }  // never in JSON text
    bool start_object(std::size_t) { return Open(JsonValue::Type::Object); }
    bool start_array(std::size_t) { return Open(JsonValue::Type::Array); }
    bool key(std::string& key)
    {
        m_key = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The position counts the bytes read, the one at fault included (at
    // the end, one past the text).
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        m_errorAt = position > 0 ? position - 1 : 0;
        return false;
    }

    std::size_t ErrorAt() const { return m_errorAt; }
    // Closes the containers a text that breaks off leaves open, so they
    // hold what came.
    void Finish()
    {
        while (!m_open.empty()) {
            CloseInnermost();
        }
    }

private:
    bool Number(std::string text)
    {
        const auto spelling = m_spellings.find(m_numbers++);
        return Add(JsonValue::Type::Number, spelling == m_spellings.end() ? std::move(text) : spelling->second);
    }

    JsonValue& Place(JsonValue::Type type, std::string text)
    {
        if (m_open.empty()) {
            m_parse.hasRoot = true;
            m_parse.root.type = type;
            m_parse.root.text = std::move(text);
            return m_parse.root;
        }
        // Array items come without a key; a flattened object's members
        // keep theirs.
        // Made in its place rather than moved in: a 386 KB answer's parse
        // 53.3 million instructions to 50.6 million under callgrind.
        JsonMember& member = m_levels[m_open.size() - 1].emplace_back();
        member.key.swap(m_key);
        member.value.type = type;
        member.value.text = std::move(text);
        return member.value;
    }

    bool Add(JsonValue::Type type, std::string text)
    {
        Place(type, std::move(text));
        return true;
    }

    bool Open(JsonValue::Type type)
    {
        if (static_cast<int>(m_open.size()) >= kJsonDepthBound) {
            ++m_flattened;
            return true;
        }
        // Only the innermost open container's members grow, so pointers to
        // the others stay valid.
        m_open.push_back(&Place(type, {}));
        if (m_levels.size() < m_open.size()) {
            m_levels.emplace_back();
        }
        return true;
    }

    bool Close()
    {
        if (m_flattened > 0) {
            --m_flattened;
        } else if (!m_open.empty()) {
            CloseInnermost();
        }
        return true;
    }

    void CloseInnermost()
    {
        std::vector<JsonMember>& members = m_levels[m_open.size() - 1];
        m_open.back()->members.assign(std::make_move_iterator(members.begin()), std::make_move_iterator(members.end()));
        members.clear();
        m_open.pop_back();
    }

    JsonParse& m_parse;
    const NumberSpellings& m_spellings;
    std::size_t m_numbers = 0;
    std::vector<JsonValue*> m_open;
    // The members of each open container, m_open's innermost last, gather
    // at their level, in room kept from one container to the next, and go
    // into the container whole once it closes: one allocation of the right
    // size for each container's members instead of one at every doubling
    // (the parse alone, medians: a 386 KB answer 12.4 ms to 10.6 ms, a
    // 1 MiB one 40 ms to 33 ms).
    std::vector<std::vector<JsonMember>> m_levels;
    int m_flattened = 0;
    std::string m_key;
    std::size_t m_errorAt = 0;
};

bool IsDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ':' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '"';
}

// Follows the text's strings a byte at a time: whether the byte at i is
// part of a string, its quotes included; an escape is stepped over whole.
bool StepThroughString(std::string_view text, std::size_t& i, bool& inString)
{
    if (inString) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            inString = false;
        }
        return true;
    }
    inString = text[i] == '"';
    return inString;
}

// Where the token that the byte at fault belongs to begins: the quote of a
// string or the first byte of a number or literal it is in, else the byte
// itself. The text before the fault is well-formed JSON.
std::size_t TokenStart(std::string_view text, std::size_t fault)
{
    std::size_t start = 0;
    bool inString = false;
    bool inWord = false;
    for (std::size_t i = 0; i < fault && i < text.size(); ++i) {
        const bool opens = !inString;
        if (StepThroughString(text, i, inString)) {
            if (opens) {
                inWord = false;
                start = i;
            }
        } else if (IsDelimiter(text[i])) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            start = i;
        }
    }
    return inString || inWord ? start : fault;
}

// Whether the token is a number as JSON writes it: -?int(.digits)?(e[+-]?digits)?
bool IsJsonNumber(std::string_view token)
{
    const auto digits = [&token]() {
        std::size_t count = 0;
        while (count < token.size() && token[count] >= '0' && token[count] <= '9') {
            ++count;
        }
        token.remove_prefix(count);
        return count;
    };
    if (token.starts_with('-')) {
        token.remove_prefix(1);
    }
    const bool leadingZero = token.starts_with('0');
    const std::size_t whole = digits();
    if (whole == 0 || (leadingZero && whole > 1)) {
        return false;
    }
    if (token.starts_with('.')) {
        token.remove_prefix(1);
        if (digits() == 0) {
            return false;
        }
    }
    if (token.starts_with('e') || token.starts_with('E')) {
        token.remove_prefix(1);
        if (token.starts_with('+') || token.starts_with('-')) {
            token.remove_prefix(1);
        }
        if (digits() == 0) {
            return false;
        }
    }
    return token.empty();
}

// A number the parser would not keep as written: "-0", which it reads as 0,
// and one beyond the double's range, which it refuses.
bool IsOddNumber(std::string_view token)
{
    if (token == "-0") {
        return true;
    }
    double value = 0;
    return IsJsonNumber(token) &&
           std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc::result_out_of_range;
}

// An odd number where it stands in the text, and its place among the
// text's numbers (0 for the first).
struct OddNumber {
    std::size_t place;
    std::size_t offset;
    std::string_view spelling;
};

// The bytes that could end a string in one, and those that could begin a
// string or a number outside one. A table, as the scan looks at every byte
// of the answer: 4.3 million instructions to 3.2 million on a 386 KB one.
struct BytesToLook {
    std::array<bool, 256> inString{};
    std::array<bool, 256> outside{};

    constexpr BytesToLook()
    {
        for (unsigned c = 0; c < 256; ++c) {
            inString[c] = c == '"' || c == '\\';
            outside[c] = c == '"' || c == '-' || (c >= '0' && c <= '9');
        }
    }
};

constexpr BytesToLook kBytesToLook;

// Where the next byte to look at is, from i on.
std::size_t NextToLook(std::string_view text, std::size_t i, bool inString)
{
    const std::array<bool, 256>& look = inString ? kBytesToLook.inString : kBytesToLook.outside;
    while (i < text.size() && !look[static_cast<unsigned char>(text[i])]) {
        ++i;
    }
    return i;
}

// Finds the odd numbers in the text; most answers have none.
std::vector<OddNumber> FindOddNumbers(std::string_view text)
{
    std::vector<OddNumber> odd;
    std::size_t numbers = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        i = NextToLook(text, i, inString);
        if (i == text.size()) {
            break;
        }
        const char c = text[i];
        if (StepThroughString(text, i, inString) || (c != '-' && (c < '0' || c > '9'))) {
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsDelimiter(text[end])) {
            ++end;
        }
        const std::string_view token = text.substr(i, end - i);
        if (IsOddNumber(token)) {
            odd.push_back({numbers, i, token});
        }
        ++numbers;
        i = end - 1;
    }
    return odd;
}

// The text with a zero padded with blanks in the place of each odd number,
// so the parser takes them and every offset stays; their spellings by place.
std::string MaskOddNumbers(std::string_view text, const std::vector<OddNumber>& odd, NumberSpellings& spellings)
{
    std::string masked(text);
    for (const OddNumber& number : odd) {
        spellings[number.place] = std::string(number.spelling);
        // Built in place, since GCC 12 at -O3 warns falsely (-Wrestrict) on
        // "0" + a temporary string.
        masked[number.offset] = '0';
        std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(number.offset + 1), number.spelling.size() - 1, ' ');
    }
    return masked;
}

// Parses the text as the parser reads it; the rest at a fault is cut from
// the text as written, at the token that the parsed text has there.
JsonParse ParseReadable(std::string_view parsed, std::string_view asWritten, const NumberSpellings& spellings)
{
    JsonParse parse;
    TreeBuilder builder(parse, spellings);
    parse.complete = nlohmann::json::sax_parse(parsed.begin(), parsed.end(), &builder);
    builder.Finish();
    if (!parse.complete) {
        parse.rest = std::string(asWritten.substr(std::min(TokenStart(parsed, builder.ErrorAt()), asWritten.size())));
    }
    return parse;
}

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const JsonMember& member : members) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

JsonParse ParseJson(std::string_view text)
{
    // Most answers need no repair and hold no odd number: they are parsed
    // where they lie, without a copy (a 386 KB answer's parse: 75 million
    // instructions before, 53 million after, under callgrind).
    std::string repaired;
    std::string_view readable = text;
    if (!IsReadableForJson(text)) {
        repaired = RepairedForJson(text);
        readable = repaired;
    }
    const std::vector<OddNumber> odd = FindOddNumbers(readable);
    NumberSpellings spellings;
    if (odd.empty()) {
        return ParseReadable(readable, readable, spellings);
    }
    const std::string masked = MaskOddNumbers(readable, odd, spellings);
    return ParseReadable(masked, readable, spellings);
}
