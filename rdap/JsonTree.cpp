#include "rdap/JsonTree.h"

#include "rdap/Utf8Repair.h"

#include <nlohmann/json.hpp>

namespace {

// Builds the tree from the parser's events, keeping what a tree of the
// library's own would drop: duplicate keys, member order, number spelling.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonParse& parse) : m_parse(parse) {}

    bool null() { return Add(JsonValue::Type::Null, "null"); }
    bool boolean(bool value) { return Add(JsonValue::Type::Boolean, value ? "true" : "false"); }
    bool number_integer(std::int64_t value) { return Add(JsonValue::Type::Number, std::to_string(value)); }
    bool number_unsigned(std::uint64_t value) { return Add(JsonValue::Type::Number, std::to_string(value)); }
    bool number_float(double, const std::string& written) { return Add(JsonValue::Type::Number, written); }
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

private:
    JsonValue& Place(JsonValue::Type type, std::string text)
    {
        if (m_open.empty()) {
            m_parse.hasRoot = true;
            m_parse.root.type = type;
            m_parse.root.text = std::move(text);
            return m_parse.root;
        }
        JsonValue& parent = *m_open.back();
        // Array items come without a key; a flattened object's members
        // keep theirs.
        std::string key = std::move(m_key);
        m_key.clear();
        parent.members.push_back({std::move(key), JsonValue{type, std::move(text), {}}});
        return parent.members.back().value;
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
        // Only the innermost open container grows, so pointers to the
        // others stay valid.
        m_open.push_back(&Place(type, {}));
        return true;
    }

    bool Close()
    {
        if (m_flattened > 0) {
            --m_flattened;
        } else if (!m_open.empty()) {
            m_open.pop_back();
        }
        return true;
    }

    JsonParse& m_parse;
    std::vector<JsonValue*> m_open;
    int m_flattened = 0;
    std::string m_key;
    std::size_t m_errorAt = 0;
};

// Where the token that the byte at fault belongs to begins: the quote of a
// string or the first byte of a number or literal it is in, else the byte
// itself. The text before the fault is well-formed JSON.
std::size_t TokenStart(std::string_view text, std::size_t fault)
{
    std::size_t start = 0;
    bool inString = false;
    bool inWord = false;
    for (std::size_t i = 0; i < fault && i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            inWord = false;
            start = i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ':' || c == '[' || c == ']' ||
                   c == '{' || c == '}') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            start = i;
        }
    }
    return inString || inWord ? start : fault;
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
    const std::string repaired = RepairedForJson(text);
    JsonParse parse;
    TreeBuilder builder(parse);
    parse.complete = nlohmann::json::sax_parse(repaired.begin(), repaired.end(), &builder);
    if (!parse.complete) {
        parse.rest = repaired.substr(std::min(TokenStart(repaired, builder.ErrorAt()), repaired.size()));
    }
    return parse;
}
