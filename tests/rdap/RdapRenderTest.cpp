#include "rdap/RdapErrorTitle.h"
#include "rdap/RdapRender.h"

#include "TextChecks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Answer(const std::string& name)
{
    std::ifstream file(std::string(VANTREL_RDAP_ANSWERS) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct RenderCase {
    const char* name;
    std::string body;
    std::vector<std::string> lines;        // whole lines that the text holds in this order
    std::vector<std::string> absent = {};  // pieces the text must not hold
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

class RenderRdapAnswerTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderRdapAnswerTest, ShowsEveryPartAsLinesOfText)
{
    const RenderCase& c = GetParam();
    const std::string text = RenderRdapAnswer(c.body);

    ASSERT_TRUE(text_checks::WholeLines(text)) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_TRUE(text_checks::IsUtf8(text));
    const auto lines = Lines(text);
    auto next = lines.begin();
    for (const std::string& expected : c.lines) {
        const auto found = std::find(next, lines.end(), expected);
        EXPECT_NE(found, lines.end()) << "missing or out of order: \"" << expected << "\"\nin:\n" << text;
        next = found == lines.end() ? next : found + 1;
    }
    for (const std::string& piece : c.absent) {
        EXPECT_EQ(text.find(piece), std::string::npos) << piece << "\nin:\n" << text;
    }
    EXPECT_EQ(text_checks::MissingScalars(c.body, text), std::vector<std::string>()) << text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, RenderRdapAnswerTest,
    testing::Values(
        RenderCase{"ThickGtldDomain", Answer("gtld_thick.json"), {
            "Domain Name: example-shop.org",
            "Handle: D402200000012345678-LROR",
            "Status: client transfer prohibited",
            "Status: server update prohibited",
            "Registration: 2004-03-15T18:22:07Z",
            "Expiration: 2027-03-15T18:22:07Z",
            "Last changed: 2025-02-11T09:41:52Z",
            "Registrar: Example Registrar, Inc.",
            "  Handle: 1456",
            "  Address: 100 Main Street",
            "    Suite 5",
            "  Phone (work, voice): tel:+1.4135550100",
            "  Fax (work, fax): tel:+1.4135550199",
            "  IANA ID: 1456",
            "  Abuse: Abuse Desk",
            "    Email: abuse@example-registrar.net",
            "  Link: https://www.example-registrar.net/ (rel about, type text/html)",
            "Registrant:",
            "  Handle: C_REDACTED-LROR",
            "  Organization: Example Shop GmbH",
            "  Address: BE, DE",
            "  Remark: REDACTED FOR PRIVACY",
            "    Type: object redacted due to authorization",
            "Name Server: ns1.example-dns.net",
            "Name Server: ns2.example-dns.net",
            "DNSSEC:",
            "  Delegation Signed: true",
            "  DS Record: Key Tag 31589, Algorithm 13, Digest Type 2, Digest "
                "6A4B3C2D1E0F9A8B7C6D5E4F3A2B1C0D9E8F7A6B5C4D3E2F1A0B9C8D7E6F5A4B",
            "Link: https://rdap.publicinterestregistry.org/rdap/domain/example-shop.org (rel self, type application/rdap+json)",
            "Link: https://rdap.example-registrar.net/rdap/domain/example-shop.org (rel related, type application/rdap+json)",
            "WHOIS Server: whois.publicinterestregistry.org",
            "Redacted: Registry Registrant ID",
            "  Method: removal",
            "  Reason: Server policy",
            "  Path: $.entities[?(@.roles[0]=='registrant')].handle",
            "Redacted: Registrant Name",
            "  Reason: Data held by the registrar",
            "",
            "Notice: Terms of Use",
            "Notice: Status Codes",
            "  Link: https://icann.org/epp (rel glossary, type text/html)",
            "RDAP Conformance: rdap_level_0",
            "RDAP Conformance: redacted"},
            {"vcardArray:", "value https://rdap.publicinterestregistry.org", "4.0"}},
        RenderCase{"CountryCodeDomainWithDatesWithoutZone", Answer("cctld.json"), {
            "Domain Name: example-garden.co.uk",
            "Status: active",
            "Registration: 2001-05-21T00:00:00",
            "Expiration: 2027-05-21",
            "Last changed: 2024-06-03T10:12:45.000+01:00",
            "Registrar: Example Hosting Ltd [Tag = EXAMPLE-TAG]",
            "  Handle: EXAMPLE-TAG",
            "  URL: https://www.example-hosting.co.uk",
            "Registrant: Jane Gardener",
            "  Kind: individual",
            "Name Server: ns1.example-hosting.co.uk",
            "  IPv4: 192.0.2.53",
            "  IPv6: 2001:db8:53::1",
            "Name Server: ns2.example-hosting.co.uk",
            "  Delegation Signed: false",
            "Notice: Terms and Conditions",
            "  Data available at: https://www.nominet.uk/whoisterms"}},
        RenderCase{"IpNetwork", Answer("ip_network.json"), {
            "Start Address: 192.0.2.0",
            "End Address: 192.0.2.255",
            "CIDR: 192.0.2.0/24",
            "IP Version: v4",
            "Name: TEST-NET-1",
            "Type: IANA Special Use",
            "Country: US",
            "Parent: NET-192-0-0-0-0",
            "Handle: NET-192-0-2-0-1",
            "Registrant: Internet Assigned Numbers Authority",
            "  Handle: IANA",
            "  Address: 12025 Waterfront Drive",
            "  Abuse, Technical: ICANN",
            "    Email: abuse@iana.org",
            "    Phone (work, voice): +1-310-301-5820",
            "  Remark: Registration Comments",
            "Link: https://rdap.arin.net/registry/ip/192.0.2.0 (rel self, type application/rdap+json, "
                "value https://rdap.arin.net/registry/ip/192.0.2.1)",
            "Link: https://rdap.arin.net/registry/ip/192.0.0.0/8 (rel up, type application/rdap+json)",
            "WHOIS Server: whois.arin.net",
            "Notice: Terms of Service",
            "arin_originas0_originautnums: []"}},
        RenderCase{"IpNetworkWithoutCidr0", R"({"objectClassName": "ip network", "startAddress": "192.0.2.0",
            "endAddress": "192.0.3.127", "name": "EXAMPLE-NET"})", {
            "Start Address: 192.0.2.0",
            "End Address: 192.0.3.127",
            "CIDR: 192.0.2.0/24",
            "CIDR: 192.0.3.0/25",
            "Name: EXAMPLE-NET"}},
        RenderCase{"Ipv6NetworkWithoutCidr0", R"({"objectClassName": "ip network", "startAddress": "2001:db8::",
            "endAddress": "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"})", {
            "CIDR: 2001:db8::/32"}},
        RenderCase{"RangeOffPrefixBoundaries", R"({"startAddress": "192.0.2.1", "endAddress": "192.0.2.254"})", {
            "CIDR: 192.0.2.1/32",
            "CIDR: 192.0.2.2/31",
            "CIDR: 192.0.2.128/26",
            "CIDR: 192.0.2.252/31",
            "CIDR: 192.0.2.254/32"}},
        RenderCase{"NetworkOfOneAddress", R"({"startAddress": "192.0.2.7", "endAddress": "192.0.2.7"})", {
            "CIDR: 192.0.2.7/32"}},
        RenderCase{"WholeAddressSpace", R"({"startAddress": "0.0.0.0", "endAddress": "255.255.255.255"})", {
            "CIDR: 0.0.0.0/0"}},
        RenderCase{"NetworkEndingBeforeItStarts", R"({"startAddress": "192.0.2.9", "endAddress": "192.0.2.1"})", {
            "Start Address: 192.0.2.9",
            "End Address: 192.0.2.1"},
            {"CIDR"}},
        RenderCase{"Autnum", Answer("autnum.json"), {
            "Start AS Number: 3333",
            "End AS Number: 3333",
            "Name: RIPE-NCC-AS",
            "Type: DIRECT ALLOCATION",
            "Country: NL",
            "Handle: AS3333",
            "Registrant: Reseaux IP Europeens Network Coordination Centre (RIPE NCC)",
            "  Address: P.O. Box 10096",
            "Administrative, Technical: RNCC-RIPE",
            "Remark:",
            "  RIPE NCC operations",
            "Notice: Source",
            "  Objects returned came from source",
            "  RIPE"},
            {"null"}},
        RenderCase{"ErrorBody", Answer("error.json"), {
            "Error Code: 418",
            "Title: Your Beverage Choice is Not Available",
            "Description: I know coffee has more ummppphhh.",
            "Description: Sorry, dude!",
            "Notice: Terms of Use"}},
        RenderCase{"UnknownMembersAtTheEndOfTheirObject", Answer("unknown_members.json"), {
            "Domain Name: example.xyz",
            "Status: active",
            "Registration: 2014-06-02T00:00:00.0Z",
            "  eventX: 7",
            "Name Server: ns1.example.xyz",
            "  ttl: 3600",
            "RDAP Conformance: rdap_level_0",
            "registry_extension_flag: true",
            "status:",
            "  code: ok",
            "centralnic_pricing:",
            "  tier: premium",
            "  renewal: 125.5",
            "  renewal: USD",
            "  notes: {}",
            "emptyList: []",
            "nothing: null"}},
        RenderCase{"NonAsciiAndBidiTextAsItCame", Answer("nonascii_bidi.json"), {
            "Domain Name: xn--mgbh0fb.xn--kgbechtv",
            "Unicode Name: \xD9\x85\xD8\xAB\xD8\xA7\xD9\x84.\xD8\xA5\xD8\xAE\xD8\xAA\xD8\xA8\xD8\xA7\xD8\xB1",
            "Registrant: J\xC3\xBCrgen M\xC3\xBCller-L\xC3\xBC" "denscheidt",
            "  Organization: \xE6\xA0\xAA\xE5\xBC\x8F\xE4\xBC\x9A\xE7\xA4\xBE \xE4\xBE\x8B",
            "  Address: Stra\xC3\x9F" "e 1, K\xC3\xB6ln, 50667, Deutschland",
            "Remark: \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA",
            "  \xE2\x80\xAE" "evil\xE2\x80\xAC text",
            "  line one",
            "    line two",
            "  tab\there",
            "  nul\xEF\xBF\xBD" "byte",
            "  sep\xE2\x80\xA8" "arator"}},
        RenderCase{"KeyTwice", R"({"objectClassName": "domain", "ldhName": "a.example", "ldhName": "b.example"})", {
            "Domain Name: a.example",
            "ldhName: b.example"}},
        RenderCase{"ListMemberGivenAsOneValue", R"({"ldhName": "x.example", "status": "active",
            "events": {"eventAction": "registration", "eventDate": "2020-01-01"}})", {
            "Domain Name: x.example",
            "Status: active",
            "Registration: 2020-01-01"}},
        RenderCase{"NullWhereAnArrayBelongs", R"({"objectClassName": "domain", "ldhName": "x.example",
            "nameservers": null, "entities": null, "events": null, "status": [null, "active"]})", {
            "Domain Name: x.example",
            "Status: active"},
            {"null"}},
        RenderCase{"MemberOfTheWrongType", R"({"objectClassName": "domain", "ldhName": {"name": "x.example"},
            "entities": ["registrar"], "secureDNS": true})", {
            "ldhName:",
            "  name: x.example",
            "entities: registrar",
            "secureDNS: true"}},
        RenderCase{"EventWithoutDateOrAction", R"({"events": [{"eventActor": "ZZZ"}, {"eventAction": "locked"}]})", {
            "Event: by ZZZ",
            "Locked:"}},
        RenderCase{"NumbersAsWritten", R"({"errorCode": 123456789012345678901234567890, "ratio": 1.50e+3,
            "negative": -0.0})", {
            "Error Code: 123456789012345678901234567890",
            "ratio: 1.50e+3",
            "negative: -0.0"}},
        RenderCase{"CutShort", R"({"objectClassName": "domain", "ldhName": "cut.example", "status": ["act)", {
            "Domain Name: cut.example",
            "",
            "The answer is not well-formed JSON from here on; the rest as it came:",
            "\"act"}},
        RenderCase{"EndsAfterAComma", R"({"ldhName": "cut.example",)", {
            "Domain Name: cut.example",
            "The answer's JSON ends before it is complete."}},
        RenderCase{"GarbageAfterTheAnswer", "{\"ldhName\": \"a.example\"}\n<html>\n</html>", {
            "Domain Name: a.example",
            "The answer is not well-formed JSON from here on; the rest as it came:",
            "<html>",
            "</html>"}},
        RenderCase{"NoJsonAtAll", "<html><body>502 Bad Gateway</body></html>", {
            "The answer is not JSON; as it came:",
            "<html><body>502 Bad Gateway</body></html>"}},
        RenderCase{"EmptyBody", "", {"The answer is not JSON; as it came:"}},
        RenderCase{"EmptyObject", " {} ", {"The answer holds nothing to show."}},
        RenderCase{"TopLevelArray", R"([1, "two", {"three": 3}])", {"1", "two", "three: 3"}},
        RenderCase{"Latin1BytesInAString", "{\"ldhName\": \"caf\xE9.example\", \"x\": \"\xFF\"}", {
            "Domain Name: caf\xC3\xA9.example",
            "x: \xC3\xBF"}},
        RenderCase{"ByteOrderMark", "\xEF\xBB\xBF{\"ldhName\": \"bom.example\"}", {"Domain Name: bom.example"}},
        RenderCase{"RawControlCharactersInAString", "{\"title\": \"one\ttab\", \"note\": \"two\nlines\"}", {
            "title: one\ttab",
            "note: two",
            "  lines"}},
        RenderCase{"ArraysNestedBeyondTheBound", std::string(5000, '[') + "\"deep\"" + std::string(5000, ']'), {
            "deep"}},
        RenderCase{"ObjectsNestedBeyondTheBound", Repeated("{\"a\": ", 5000) + "\"deep\"" + std::string(5000, '}'), {
            "a:",
            "  a:",
            std::string(48, ' ') + "a: deep"}}));
// clang-format on

TEST(RenderRdapAnswerSizeTest, TextPastTheLimitEndsWithALineThatSaysSo)
{
    // Each short member of a deep object takes a whole indented line.
    std::string body;
    for (int i = 0; i < 20; ++i) {
        body += "{\"k\":";
    }
    body += "{";
    while (body.size() < 1024 * 1024 - 100) {
        body += "\"k\":0,";
    }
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

TEST_P(IsRdapJsonTest, TakesAWholeJsonObjectOnly) { EXPECT_EQ(IsRdapJson(GetParam().body), GetParam().rdap); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bodies, IsRdapJsonTest,
    testing::Values(
        JsonCase{"Object", Answer("autnum.json"), true},
        JsonCase{"EmptyObjectWithBlanks", " {}\r\n", true},
        JsonCase{"ByteOrderMark", "\xEF\xBB\xBF{}", true},
        JsonCase{"Latin1Bytes", "{\"name\": \"caf\xE9\"}", true},
        JsonCase{"Array", "[]", false},
        JsonCase{"String", "\"domain\"", false},
        JsonCase{"Html", "<html><body>Not Found</body></html>", false},
        JsonCase{"CutShort", R"({"ldhName": "x.exa)", false},
        JsonCase{"Garbage after", "{} {}", false},
        JsonCase{"Empty", "", false}));
// clang-format on

}  // namespace
