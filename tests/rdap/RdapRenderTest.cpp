/*
 * Checks the text made from RDAP answers and the small readers beside it: the link to the
 * registrar, the title of an error body and the test for a JSON object. Sample answers are read
 * from a folder, rendered with the clock stopped, held to some general rules and then compared
 * with the text stored beside them. The table tests towards the end give the readers short bodies
 * as strings.
 */
#include "rdap/RdapErrorTitle.h"
#include "rdap/RdapJson.h"
#include "rdap/RdapRender.h"
#include "rdap/RenderClock.h"

#include "TextChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Answer(const std::string& name)
{
    // Binary mode keeps the bytes as stored; text mode would turn CR LF into LF on Windows and
    // change what is parsed.
    std::ifstream file(std::string(VANTREL_RDAP_ANSWERS) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The answers beside their renderings: NAME.json and NAME.txt, the text
// with LF line ends; a registrar's answer that follows the registry's
// NAME.json is registrar/NAME.json. With VANTREL_WRITE_RENDERINGS set, the
// tests write each text instead of comparing it, so a rendering change is a
// diff to review. Summaries count days from a fixed instant.
std::vector<std::string> AnswerNames(const std::string& folder)
{
    std::vector<std::string> names;
    // Looks at one folder without going into those below it, so the answers in registrar are not
    // taken for registry answers. The list is read while gtest registers the tests, before a SetUp
    // runs.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VANTREL_RDAP_ANSWERS) + folder)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // The directory gives its entries in no fixed order; sorting keeps the order of the tests the
    // same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string WithLineFeeds(const std::string& text)
{
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
        // After the last line end find gives npos, and min turns that into the end of the text. A
        // text without a final CR LF thereby gains an LF, so a missing line end cannot show in the
        // comparison and has to be caught before it.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        lines += text.substr(start, end - start) + "\n";
        start = end + 2;
    }
    return lines;
}

void ExpectRendering(const std::string& body, const std::string& text, const std::string& rendering)
{
    ASSERT_TRUE(text_checks::WholeLines(text)) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_TRUE(text_checks::IsUtf8(text));
    // Comparing with an empty list, instead of asking whether it is empty, makes gtest print the
    // values it found missing.
    EXPECT_EQ(text_checks::MissingScalars(body, text), std::vector<std::string>()) << text;
    if (std::getenv("VANTREL_WRITE_RENDERINGS") != nullptr) {
        std::ofstream(std::string(VANTREL_RDAP_ANSWERS) + "/" + rendering, std::ios::binary) << WithLineFeeds(text);
        return;
    }
    EXPECT_EQ(WithLineFeeds(text), Answer(rendering));
}

class RenderingTest : public testing::TestWithParam<std::string> {
protected:
    // 2026-12-19 08:00:00 UTC.
    void SetUp() override { StopRenderClock(std::chrono::system_clock::time_point(std::chrono::seconds(1797667200))); }
    // Lets the clock run again, also after a failed test; otherwise it would stay stopped for the
    // tests that come later.
    void TearDown() override { RunRenderClock(); }
};

TEST_P(RenderingTest, MatchesTheTextBesideTheAnswer)
{
    const std::string body = Answer(GetParam() + ".json");
    ExpectRendering(body, RenderRdapAnswer(body), GetParam() + ".txt");
}

// The stem of a file becomes the test's name, so an answer's file name may hold only letters,
// digits and underscores before its extension.
INSTANTIATE_TEST_SUITE_P(Answers, RenderingTest, testing::ValuesIn(AnswerNames("")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class RegistrarRenderingTest : public RenderingTest {};

TEST_P(RegistrarRenderingTest, MatchesTheTextBesideTheAnswer)
{
    const std::string body = Answer("registrar/" + GetParam() + ".json");
    // The registrar's answer is rendered together with the registry's of the same name, so each
    // JSON file in registrar needs its partner one folder up.
    const std::string text = RenderRegistrarAnswer(ParseJson(body), ParseJson(Answer(GetParam() + ".json")));
    ExpectRendering(body, text, "registrar/" + GetParam() + ".txt");
}

INSTANTIATE_TEST_SUITE_P(Answers, RegistrarRenderingTest, testing::ValuesIn(AnswerNames("/registrar")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The readers of one parse leave it as they found it, so their order does
// not matter.
TEST(RenderOrderTest, ReadersOfOneParseGiveTheSameInAnyOrder)
{
    const JsonParse registry = ParseJson(Answer("gtld_thick.json"));
    const JsonParse registrar = ParseJson(Answer("registrar/gtld_thick.json"));
    // This text and the next are the measure. The link and type readers run after them, then both
    // renderings again, so a reader that changed the parse would show as a difference. The last
    // check also ties the overload that takes a string to the one that takes a parse.
    const std::string first = RenderRdapAnswer(registry);
    const std::string registrarText = RenderRegistrarAnswer(registrar, registry);
    EXPECT_EQ(RegistrarLink(registry), "https://rdap.example-registrar.net/rdap/domain/example-shop.org");
    EXPECT_TRUE(IsRdapJson(registry));
    EXPECT_EQ(RenderRdapAnswer(registry), first);
    EXPECT_EQ(RenderRegistrarAnswer(registrar, registry), registrarText);
    EXPECT_EQ(RenderRdapAnswer(registry), RenderRdapAnswer(Answer("gtld_thick.json")));
}

TEST(RenderRdapAnswerSizeTest, TextPastTheLimitEndsWithALineThatSaysSo)
{
    // Each short member of a deep object takes a whole indented line.
    std::string body;
    for (int i = 0; i < 20; ++i) {
        body += "{\"k\":";
    }
    body += "{";
    // Stops about 100 bytes short of 1 MiB, so the finished body stays below it. Members of 6
    // bytes give about 174,700 lines, and at more than 24 bytes a line, indentation included, the
    // text passes 4 MiB.
    while (body.size() < 1024 * 1024 - 100) {
        body += "\"k\":0,";
    }
    // The last member goes without a comma, and the 21 braces close the 20 objects of the first
    // loop and the innermost one.
    body += "\"k\":0" + std::string(21, '}');
    const std::string text = RenderRdapAnswer(body);
    EXPECT_LE(text.size(), 4u * 1024 * 1024 + 100);
    EXPECT_TRUE(text.ends_with("(The rest of this answer is not shown: its text would pass 4 MiB.)\r\n"));
}

struct LinkCase {
    const char* name;
    std::string body;
    std::string link;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class RegistrarLinkTest : public testing::TestWithParam<LinkCase> {};

// The object has to be a domain, and the link related and of the RDAP media type, compared without
// regard to case or parameters. https goes before http even when listed second, but a lone http
// link is given back, for the client to refuse. Among entities the registrar's link counts, not
// the technical contact's. Where nothing fits the result is an empty string.
TEST_P(RegistrarLinkTest, FollowsOnlyARelatedRdapLinkOfADomain)
{
    EXPECT_EQ(RegistrarLink(GetParam().body), GetParam().link);
}

std::string DomainWithLinks(const std::string& links)
{
    return R"({"objectClassName": "domain", "ldhName": "x.example", "links": [)" + links + "]}";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrarLinkTest,
    testing::Values(
        LinkCase{"ThickGtld", Answer("gtld_thick.json"), "https://rdap.example-registrar.net/rdap/domain/example-shop.org"},
        LinkCase{"MediaTypeWithParameterAndRelInCapitals", DomainWithLinks(
            R"({"rel": "Related", "type": "Application/RDAP+JSON; charset=utf-8", "href": "https://r.test/d/x.example"})"),
            "https://r.test/d/x.example"},
        LinkCase{"HttpsBeforeHttp", DomainWithLinks(
            R"({"rel": "related", "type": "application/rdap+json", "href": "http://r.test/d/x.example"},
               {"rel": "related", "type": "application/rdap+json", "href": "https://r.test/d/x.example"})"),
            "https://r.test/d/x.example"},
        LinkCase{"OnlyHttpIsGivenForTheClientToRefuse", DomainWithLinks(
            R"({"rel": "related", "type": "application/rdap+json", "href": "http://r.test/d/x.example"})"),
            "http://r.test/d/x.example"},
        LinkCase{"RelatedPageIsNoAnswer", DomainWithLinks(
            R"({"rel": "related", "type": "text/html", "href": "https://r.test/x.example"})"), ""},
        LinkCase{"SelfLinkIsNoRegistrar", DomainWithLinks(
            R"({"rel": "self", "type": "application/rdap+json", "href": "https://reg.test/domain/x.example"})"), ""},
        LinkCase{"InTheRegistrarEntity", R"({"objectClassName": "domain", "entities": [
            {"roles": ["technical"], "links": [{"rel": "related", "type": "application/rdap+json", "href": "https://t.test/"}]},
            {"roles": ["registrar"], "links": [{"rel": "related", "type": "application/rdap+json", "href": "https://r.test/"}]}]})",
            "https://r.test/"},
        LinkCase{"NotADomain", R"({"objectClassName": "ip network", "links": [
            {"rel": "related", "type": "application/rdap+json", "href": "https://r.test/"}]})", ""},
        LinkCase{"NotJson", "<html></html>", ""}));
// clang-format on

struct TitleCase {
    const char* name;
    std::string body;
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class RdapErrorTitleTest : public testing::TestWithParam<TitleCase> {};

// A blank title gives way to the first description line that is not empty. Line breaks become one
// blank, while other controls and direction characters become visible marks. In the long title the
// two-byte character would fill bytes 200 and 201; it is dropped whole, with an ellipsis in its
// place, not cut in half.
TEST_P(RdapErrorTitleTest, GivesOneShortLineForABox) { EXPECT_EQ(RdapErrorTitle(GetParam().body), GetParam().title); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bodies, RdapErrorTitleTest,
    testing::Values(
        TitleCase{"Title", Answer("error.json"), "Your Beverage Choice is Not Available"},
        TitleCase{"FirstDescriptionLine", R"({"errorCode": 404, "description": ["", "Not found here.", "More."]})",
                  "Not found here."},
        TitleCase{"DescriptionAsOneString", R"({"errorCode": 404, "description": "Gone."})", "Gone."},
        TitleCase{"EmptyTitleGivesTheDescription", R"({"title": " ", "description": ["Gone."]})", "Gone."},
        TitleCase{"LineBreaksBecomeOneBlank", "{\"title\": \"Rate\\r\\nlimited\\n\"}", "Rate limited"},
        TitleCase{"LongTitleCutAtACharacter", "{\"title\": \"" + std::string(199, 'a') + "\xC3\xA9" "b\"}",
                  std::string(199, 'a') + "\xE2\x80\xA6"},
        TitleCase{"ReorderingAndSeparatorsAsMarks", "{\"title\": \"Not \xE2\x80\xAE" "dnuof\xE2\x80\xAC here\xE2\x80\xA8now\"}",
                  "Not <U+202E>dnuof<U+202C> here<U+2028>now"},
        TitleCase{"C1ControlsAsMarks", "{\"title\": \"Line\\u0085break \xC2\x9B" "31m\"}", "Line<U+0085>break <U+009B>31m"},
        TitleCase{"IsolatesAndFrameBoundsAsMarks", "{\"title\": \"a\xE2\x81\xA6" "b\xEF\xB7\x90\"}", "a<U+2066>b<U+FDD0>"},
        TitleCase{"None", R"({"errorCode": 500})", ""},
        TitleCase{"NotAnObject", R"(["title"])", ""},
        TitleCase{"NotJson", "Service Unavailable", ""}));
// clang-format on

struct JsonCase {
    const char* name;
    std::string body;
    bool rdap;
};

void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }

class IsRdapJsonTest : public testing::TestWithParam<JsonCase> {};

// Asks for valid syntax and an object at the top, not for RDAP members: a bare {} passes, an array
// or a second value after the object does not. A byte order mark, Latin-1 bytes, numbers too large
// for a double and lone surrogates must not turn an answer down.
TEST_P(IsRdapJsonTest, TakesAWholeJsonObjectOnly) { EXPECT_EQ(IsRdapJson(GetParam().body), GetParam().rdap); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bodies, IsRdapJsonTest,
    testing::Values(
        JsonCase{"Object", Answer("autnum.json"), true},
        JsonCase{"EmptyObjectWithBlanks", " {}\r\n", true},
        JsonCase{"ByteOrderMark", "\xEF\xBB\xBF{}", true},
        JsonCase{"Latin1Bytes", "{\"name\": \"caf\xE9\"}", true},
        JsonCase{"NumbersBeyondADouble", R"({"a": 1e999, "b": -1e999, "c": 1.8e308, "d": -0})", true},
        JsonCase{"LoneSurrogates", R"({"a": "\ud800", "b": "\udfff x"})", true},
        JsonCase{"Array", "[]", false},
        JsonCase{"String", "\"domain\"", false},
        JsonCase{"Html", "<html><body>Not Found</body></html>", false},
        JsonCase{"CutShort", R"({"ldhName": "x.exa)", false},
        JsonCase{"Garbage after", "{} {}", false},
        JsonCase{"Empty", "", false}));
// clang-format on

}  // namespace
