/*
 * Checks how ClassifyRdapQuery sorts what was sent into a domain, an IP address or prefix, or an
 * AS number, and which path it makes of it. One test body runs over a table of inputs: it compares
 * kind, path and key, or checks that an input outside these forms gives no query at all.
 */
#include "rdap/RdapQuery.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Where kind is empty the path is not looked at, so the refused rows leave it empty.
struct ClassifyCase {
    const char* name;
    std::string sent;
    std::optional<RdapQueryKind> kind;  // nothing: no RDAP look-up
    std::string path;
};

// The instantiation below gives no name function, so the tests are numbered, and a case's name is
// seen where gtest prints the parameter.
void PrintTo(const ClassifyCase& c, std::ostream* out) { *out << c.name; }

class ClassifyRdapQueryTest : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyRdapQueryTest, GivesTheKindAndTheNormalisedPath)
{
    const ClassifyCase& c = GetParam();
    const auto query = ClassifyRdapQuery(c.sent);
    // Stops the test on a mismatch, so c.kind holds a value wherever query does and can be read
    // below.
    ASSERT_EQ(query.has_value(), c.kind.has_value());
    if (query) {
        EXPECT_EQ(query->kind, *c.kind);
        EXPECT_EQ(query->path, c.path);
        EXPECT_EQ(c.path.substr(c.path.find('/') + 1), query->key);
    }
}

constexpr auto kDomain = RdapQueryKind::Domain;
constexpr auto kIp = RdapQueryKind::Ip;
constexpr auto kAutnum = RdapQueryKind::Autnum;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Queries, ClassifyRdapQueryTest,
    testing::Values(
        ClassifyCase{"Domain", "example.com", kDomain, "domain/example.com"},
        ClassifyCase{"DomainInLowerCaseWithoutFinalDot", "WWW.Example.COM.", kDomain, "domain/www.example.com"},
        ClassifyCase{"ALabel", "xn--bcher-kva.de", kDomain, "domain/xn--bcher-kva.de"},
        ClassifyCase{"DomainWithBlanksAround", "  example.org\t", kDomain, "domain/example.org"},
        ClassifyCase{"DomainWithDigitsAndHyphens", "a-1.b2.xn--p1ai", kDomain, "domain/a-1.b2.xn--p1ai"},
        ClassifyCase{"ULabelLeftUnconverted", "b\xC3\xBC" "cher.de", std::nullopt, ""},
        ClassifyCase{"OneLabel", "example", std::nullopt, ""},
        ClassifyCase{"EmptyLabel", "example..com", std::nullopt, ""},
        ClassifyCase{"TwoDotsAtTheEnd", "example.com..", std::nullopt, ""},
        ClassifyCase{"LabelStartsWithHyphen", "-example.com", std::nullopt, ""},
        ClassifyCase{"LabelEndsWithHyphen", "example-.com", std::nullopt, ""},
        ClassifyCase{"LabelOf64", std::string(64, 'a') + ".com", std::nullopt, ""},
        ClassifyCase{"Underscore", "_dmarc.example.com", std::nullopt, ""},
        ClassifyCase{"BlankInside", "exa mple.com", std::nullopt, ""},
        ClassifyCase{"Mailbox", "hostmaster@example.com", std::nullopt, ""},
        ClassifyCase{"PersonsName", "John Doe", std::nullopt, ""},
        ClassifyCase{"Empty", "", std::nullopt, ""},
        ClassifyCase{"AsNumber", "AS64496", kAutnum, "autnum/64496"},
        ClassifyCase{"AsNumberLowerCase", "as64496", kAutnum, "autnum/64496"},
        ClassifyCase{"PlainNumber", "64496", kAutnum, "autnum/64496"},
        ClassifyCase{"LeadingZeros", "AS0064496", kAutnum, "autnum/64496"},
        ClassifyCase{"LargestAsNumber", "AS4294967295", kAutnum, "autnum/4294967295"},
        ClassifyCase{"AsNumberPast32Bits", "AS4294967296", std::nullopt, ""},
        ClassifyCase{"AsWithoutNumber", "AS", std::nullopt, ""},
        ClassifyCase{"AsWithBlank", "AS 64496", std::nullopt, ""},
        ClassifyCase{"Ipv4", "192.0.2.1", kIp, "ip/192.0.2.1"},
        ClassifyCase{"Ipv4Prefix", "192.0.2.0/24", kIp, "ip/192.0.2.0/24"},
        ClassifyCase{"Ipv4PrefixHostBitsCleared", "192.0.2.77/25", kIp, "ip/192.0.2.0/25"},
        ClassifyCase{"Ipv4FullLength", "192.0.2.1/32", kIp, "ip/192.0.2.1"},
        ClassifyCase{"Ipv4WholeSpace", "10.1.2.3/0", kIp, "ip/0.0.0.0/0"},
        ClassifyCase{"Ipv4OctetPast255", "192.0.2.256", std::nullopt, ""},
        ClassifyCase{"Ipv4LeadingZero", "192.0.02.1", std::nullopt, ""},
        ClassifyCase{"Ipv4ThreeOctets", "192.0.2", std::nullopt, ""},
        ClassifyCase{"Ipv4FiveOctets", "192.0.2.1.5", std::nullopt, ""},
        ClassifyCase{"Ipv4PrefixTooLong", "192.0.2.0/33", std::nullopt, ""},
        ClassifyCase{"Ipv4PrefixEmpty", "192.0.2.0/", std::nullopt, ""},
        ClassifyCase{"Ipv6", "2001:db8::1", kIp, "ip/2001:db8::1"},
        ClassifyCase{"Ipv6InItsShortForm", "2001:0DB8:0000:0000:0000:0000:0000:0001", kIp, "ip/2001:db8::1"},
        ClassifyCase{"Ipv6Prefix", "2001:db8::/32", kIp, "ip/2001:db8::/32"},
        ClassifyCase{"Ipv6PrefixHostBitsCleared", "2001:db8:1234::1/32", kIp, "ip/2001:db8::/32"},
        ClassifyCase{"Ipv6MappedIpv4", "::ffff:192.0.2.1", kIp, "ip/::ffff:192.0.2.1"},
        ClassifyCase{"Ipv6WithZone", "fe80::1%eth0", std::nullopt, ""},
        ClassifyCase{"Ipv6PrefixTooLong", "2001:db8::/129", std::nullopt, ""},
        ClassifyCase{"Ipv6TwoGaps", "2001::db8::1", std::nullopt, ""},
        ClassifyCase{"Ipv6InBrackets", "[2001:db8::1]", std::nullopt, ""}));
// clang-format on

}  // namespace
