#include "rdap/JsonTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The tree written back as text: an object's members as key:value, an
// array's items as values, each followed by a comma; a scalar as its text.
std::string Written(const JsonValue& value)
{
    if (value.IsScalar()) {
        return value.text;
    }
    const bool object = value.type == JsonValue::Type::Object;
    std::string out = object ? "{" : "[";
    for (const JsonMember& member : value.members) {
        if (object) {
            out += member.key;
            out += ':';
        }
        out += Written(member.value);
        out += ',';
    }
    out += object ? '}' : ']';
    return out;
}

struct ParseCase {
    const char* name;
    std::string body;
    std::string tree;
    bool complete;
    std::string rest;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseJsonTest : public testing::TestWithParam<ParseCase> {};

// Bodies parsed where they lie and bodies that need a repair or hold an odd
// number first: each gives the tree, the completeness and the rest it should.
TEST_P(ParseJsonTest, GivesTheTreeAsWritten)
{
    const JsonParse parse = ParseJson(GetParam().body);
    ASSERT_TRUE(parse.hasRoot);
    EXPECT_EQ(Written(parse.root), GetParam().tree);
    EXPECT_EQ(parse.complete, GetParam().complete);
    EXPECT_EQ(parse.rest, GetParam().rest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bodies, ParseJsonTest,
    testing::Values(
        ParseCase{"Plain", R"({"a": "x", "b": [1, 2.50, true, null]})", "{a:x,b:[1,2.50,true,null,],}", true, ""},
        ParseCase{"MultiByteCharacters", "{\"a\": \"caf\xC3\xA9 \xF0\x9F\x98\x80\"}", "{a:caf\xC3\xA9 \xF0\x9F\x98\x80,}", true, ""},
        ParseCase{"SurrogatePairEscape", R"({"a": "\ud83d\ude00"})", "{a:\xF0\x9F\x98\x80,}", true, ""},
        ParseCase{"EscapedBackslashBeforeU", R"({"a": "\\ud800"})", "{a:\\ud800,}", true, ""},
        ParseCase{"NumbersInStrings", R"({"-0": "1e999"})", "{-0:1e999,}", true, ""},
        ParseCase{"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}", "{a:1,}", true, ""},
        ParseCase{"Latin1ByteInString", "{\"a\": \"caf\xE9\"}", "{a:caf\xC3\xA9,}", true, ""},
        ParseCase{"CutCharacterAtTheEnd", "{\"a\": \"x\xC3", "{}", false, "\"x\xC3\x83"},
        ParseCase{"ControlCharacterInString", "{\"a\": \"x\ty\"}", "{a:x\ty,}", true, ""},
        ParseCase{"LoneHighSurrogate", R"({"a": "\ud800x"})", "{a:\xEF\xBF\xBDx,}", true, ""},
        ParseCase{"LoneLowSurrogate", R"({"a": "\udfff"})", "{a:\xEF\xBF\xBD,}", true, ""},
        ParseCase{"OddNumbers", R"({"a": -0, "b": [1e999, -1e999, 7]})", "{a:-0,b:[1e999,-1e999,7,],}", true, ""},
        ParseCase{"OddNumberAndRepair", "{\"a\": \"\xE9\", \"b\": -0}", "{a:\xC3\xA9,b:-0,}", true, ""},
        ParseCase{"CutShortAfterAnOddNumber", R"({"a": -0, "b": tru)", "{a:-0,}", false, "tru"},
        ParseCase{"CutShortPlain", R"({"a": 1, "b": "x)", "{a:1,}", false, "\"x"}));
// clang-format on

}  // namespace
