/*
 * Checks how RdapBootstrap matches a query to a service, first on the small registries of
 * BootstrapRegistries.h and then on the files that ship with the program. A case's text goes
 * through ClassifyRdapQuery(), and the resulting query is put to ServingHost() and BaseUrl(),
 * which return an empty string where nothing fits. The small registries come in through
 * FromJson(), one text for each registry, so a broken one can be swapped in alone. The shipped
 * ones come in through LoadInstalled() with an empty DataHome in place, and their expected values
 * hold for the shipped snapshot.
 */
#include "rdap/RdapBootstrap.h"

#include "BootstrapRegistries.h"
#include "tests/support/DataHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using testsupport::DataHome;

namespace registries = bootstrap_registries;

// Uses the program's own classifier, so the cases can be written as a user would type them, such
// as "AS64496" or "64500".
RdapQuery Query(const std::string& sent)
{
    auto query = ClassifyRdapQuery(sent);
    EXPECT_TRUE(query.has_value()) << sent;
    // A text that cannot be classified has already failed the test above. The empty query lets the
    // rest run on, where value() would throw.
    return query.value_or(RdapQuery{RdapQueryKind::Domain, "", ""});
}

struct MatchCase {
    const char* name;
    std::string query;
    std::string host;     // the serving host, "" for none
    std::string baseUrl;  // of that host, or of the case's other host
    // Set where BaseUrl() is to be asked about a host other than the serving one; when empty, the
    // serving host is used.
    std::string otherHost = "";
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class BootstrapMatchTest : public testing::TestWithParam<MatchCase> {
protected:
    // Built anew for each case, as GoogleTest makes a new fixture object per test, and const, so
    // lookups cannot change it.
    const RdapBootstrap m_bootstrap =
        RdapBootstrap::FromJson(registries::kDns, registries::kIpv4, registries::kIpv6, registries::kAsn);
};

TEST_P(BootstrapMatchTest, FindsTheServiceAndItsBaseUrl)
{
    const MatchCase& c = GetParam();
    const RdapQuery query = Query(c.query);
    EXPECT_EQ(m_bootstrap.ServingHost(query), c.host);
    const std::string host = c.otherHost.empty() ? c.host : c.otherHost;
    EXPECT_EQ(m_bootstrap.BaseUrl(host, query), c.baseUrl);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Registries, BootstrapMatchTest,
    testing::Values(
        MatchCase{"TopLevelDomain", "example.com", "rdap.a.test", "https://rdap.a.test/"},
        MatchCase{"SecondEntryOfAService", "www.example.net", "rdap.a.test", "https://rdap.a.test/"},
        MatchCase{"LongestLabelSuffix", "www.example.co.uk", "rdap.b.test", "https://rdap.b.test/couk/"},
        MatchCase{"ShorterSuffixOfTheSameHost", "example.uk", "rdap.b.test", "https://rdap.b.test/uk/"},
        MatchCase{"SuffixOnlyAtALabel", "example.auk", "", ""},
        MatchCase{"UnknownTld", "example.de", "", ""},
        MatchCase{"HttpOnlyServiceLeftOut", "example.kg", "", ""},
        MatchCase{"HttpUrlPassedOverForHttps", "nic.example", "rdap.c.test:8443", "https://rdap.c.test:8443/rdap/"},
        MatchCase{"EntryInUpperCaseAndUrlWithoutSlash", "nic.art", "rdap.shared.test", "https://RDAP.Shared.test/art/"},
        MatchCase{"HostOfTheQueryServingService", "nic.xyz", "rdap.shared.test", "https://rdap.shared.test/xyz/"},
        MatchCase{"HostThatServesNotTheQueryGivesItsFirst", "example.com", "rdap.a.test",
                  "https://rdap.shared.test/xyz/", "rdap.shared.test"},
        MatchCase{"HostServingAShorterSuffix", "www.example.co.uk", "rdap.b.test", "https://rdap.b.test/couk/",
                  "RDAP.B.TEST"},
        MatchCase{"UnknownHost", "example.com", "rdap.a.test", "", "rdap.nowhere.test"},
        MatchCase{"Ipv4LongestPrefix", "192.0.2.1", "rdap.rir2.test", "https://rdap.rir2.test/"},
        MatchCase{"Ipv4ShorterPrefix", "192.0.3.1", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"Ipv4SecondEntry", "198.51.100.7", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"Ipv4PrefixWiderThanTheLongerEntry", "192.0.0.0/16", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"Ipv4PrefixInsideTheLongerEntry", "192.0.2.128/25", "rdap.rir2.test", "https://rdap.rir2.test/"},
        MatchCase{"Ipv4Unlisted", "203.0.113.1", "", ""},
        MatchCase{"Ipv6LongestPrefix", "2001:db8::1", "rdap.rir2.test", "https://rdap.rir2.test/v6/"},
        MatchCase{"Ipv6ShorterPrefix", "2001:1::1", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"Ipv6Unlisted", "2002::1", "", ""},
        MatchCase{"Ipv4MappedIsIpv6", "::ffff:192.0.2.1", "", ""},
        MatchCase{"AsNumberInRange", "AS64496", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"AsNumberInTheNarrowerRange", "64500", "rdap.rir2.test", "https://rdap.rir2.test/"},
        MatchCase{"AsNumberAtTheEndOfARange", "AS64511", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"AsNumberOfASingleEntry", "AS65536", "rdap.rir1.test", "https://rdap.rir1.test/"},
        MatchCase{"AsNumberUnlisted", "AS64512", "", ""}));
// clang-format on

TEST(BootstrapHostsTest, EachHostOnceSortedWithoutHttpOnlyOnes)
{
    const auto bootstrap =
        RdapBootstrap::FromJson(registries::kDns, registries::kIpv4, registries::kIpv6, registries::kAsn);
    // The hosts rdap.rir1.test and rdap.rir2.test occur in three registries but are listed once.
    // RDAP.Shared.test falls together with its lower-case form, a port stays part of the name, and
    // rdap.plain.test is left out because it has no HTTPS URL.
    const std::vector<std::string> expected{"rdap.a.test",    "rdap.b.test",    "rdap.c.test:8443",
                                            "rdap.rir1.test", "rdap.rir2.test", "rdap.shared.test"};
    EXPECT_EQ(bootstrap.Hosts(), expected);
}

struct BrokenCase {
    const char* name;
    // Given to FromJson() in place of the DNS registry; the other three stay good.
    std::string text;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenRegistryTest : public testing::TestWithParam<BrokenCase> {};

// A broken text must cost no more than its own registry: no exception, no host from it, and
// address queries answered as before.
TEST_P(BrokenRegistryTest, LeavesThatRegistryEmptyAndTheOthersWhole)
{
    const auto bootstrap =
        RdapBootstrap::FromJson(GetParam().text, registries::kIpv4, registries::kIpv6, registries::kAsn);
    EXPECT_EQ(bootstrap.ServingHost(Query("example.com")), "");
    EXPECT_EQ(bootstrap.ServingHost(Query("192.0.2.1")), "rdap.rir2.test");
    const auto hosts = bootstrap.Hosts();
    // This host occurs in kDns and in several of the broken texts but in no other registry, so its
    // absence shows that nothing was salvaged. That includes CutShort, whose first half still
    // holds the complete service for com and net.
    EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "rdap.a.test"), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenRegistryTest,
    testing::Values(
        BrokenCase{"Empty", ""},
        BrokenCase{"NotJson", "<html>Service unavailable</html>"},
        BrokenCase{"CutShort", registries::kDns.substr(0, registries::kDns.size() / 2)},
        BrokenCase{"ServicesNotAnArray", R"({"version": "1.0", "services": {"com": "https://rdap.a.test/"}})"},
        BrokenCase{"ServiceOfOnePart", R"({"services": [[["com"]]]})"},
        BrokenCase{"EntriesNotStrings", R"({"services": [[[1, null], ["https://rdap.a.test/"]]]})"},
        BrokenCase{"TopLevelArray", R"([[["com"], ["https://rdap.a.test/"]]])"}));
// clang-format on

// The registries as they ship, against what IANA's files of the snapshot say.
class ShippedBootstrapTest : public testing::TestWithParam<MatchCase> {};

// The expected hosts and URLs are those of the shipped files, so a new snapshot or supplement row
// can call for changes in the table without any change in the matching.
TEST_P(ShippedBootstrapTest, ServesTheQueryFromTheRegistryThatListsIt)
{
    const DataHome emptyData;  // so the copy beside the program serves
    const RdapBootstrap bootstrap = RdapBootstrap::LoadInstalled();
    const MatchCase& c = GetParam();
    const RdapQuery query = Query(c.query);
    EXPECT_EQ(bootstrap.ServingHost(query), c.host);
    // For a query that nothing serves, the host is empty, and BaseUrl() must answer an empty host
    // with an empty string.
    EXPECT_EQ(bootstrap.BaseUrl(c.host, query), c.baseUrl);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Snapshot, ShippedBootstrapTest,
    testing::Values(
        MatchCase{"Com", "example.com", "rdap.verisign.com", "https://rdap.verisign.com/com/v1/"},
        MatchCase{"HostOfManyTlds", "nic.xyz", "rdap.centralnic.com", "https://rdap.centralnic.com/xyz/"},
        MatchCase{"BaseWithTwoSegments", "traficom.fi", "rdap.fi", "https://rdap.fi/rdap/rdap/"},
        MatchCase{"CountryCode", "www.bbc.co.uk", "rdap.nominet.uk", "https://rdap.nominet.uk/uk/"},
        MatchCase{"IdnTld", "xn--kpry57d.xn--kpry57d", "ccrdap.twnic.tw", "https://ccrdap.twnic.tw/taiwan/"},
        MatchCase{"SupplementDe", "example.de", "rdap.denic.de", "https://rdap.denic.de/"},
        MatchCase{"SupplementIo", "nic.io", "rdap.identitydigital.services",
                  "https://rdap.identitydigital.services/rdap/"},
        MatchCase{"SupplementCh", "www.admin.ch", "rdap.nic.ch", "https://rdap.nic.ch/"},
        MatchCase{"SupplementOnAHostOfIanas", "nic.bh", "rdap.centralnic.com", "https://rdap.centralnic.com/bh/"},
        MatchCase{"NoRdapForTheTld", "example.fr.invalid", "", ""},
        MatchCase{"HttpOnlyTld", "example.kg", "", ""},
        MatchCase{"Ipv4Arin", "8.8.8.8", "rdap.arin.net", "https://rdap.arin.net/registry/"},
        MatchCase{"Ipv4Ripe", "193.0.6.139", "rdap.db.ripe.net", "https://rdap.db.ripe.net/"},
        MatchCase{"Ipv6Apnic", "2001:200::/32", "rdap.apnic.net", "https://rdap.apnic.net/"},
        MatchCase{"AutnumRipe", "AS3333", "rdap.db.ripe.net", "https://rdap.db.ripe.net/"},
        MatchCase{"AutnumPrivateUseUnlisted", "AS64512", "", ""}));
// clang-format on

// IANA's 381 hosts with HTTPS and the 21 more that the supplement names.
TEST(ShippedBootstrapHostsTest, ListTheHttpsHostsOfAllFourRegistriesAndTheSupplement)
{
    // Must exist before the load and through it, or registries installed on the machine running
    // the test could be counted instead.
    const DataHome emptyData;
    const auto hosts = RdapBootstrap::LoadInstalled().Hosts();
    // An exact count, so adding or dropping a host in the shipped files means changing this number
    // with them.
    EXPECT_EQ(hosts.size(), 402u);
    EXPECT_TRUE(std::is_sorted(hosts.begin(), hosts.end()));
    // On a sorted list equal names stand side by side, so finding no equal neighbours means that
    // no host is listed twice. The check relies on the order tested just above.
    EXPECT_EQ(std::adjacent_find(hosts.begin(), hosts.end()), hosts.end());
    // A sample that includes hosts from the DNS registry, the address registries and the
    // supplement, so losing one whole source is reported by a host's name and not just by the
    // total.
    for (const char* host : {"rdap.verisign.com", "rdap.centralnic.com", "rdap.arin.net", "rdap.afrinic.net",
                             "rdap.denic.de", "rdap.identitydigital.services"}) {
        EXPECT_EQ(std::count(hosts.begin(), hosts.end(), host), 1) << host;
    }
    // The .kg service has no HTTPS URL, so its host must not be offered, just as the HttpOnlyTld
    // case finds no server for example.kg.
    EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "rdap.cctld.kg"), 0);
}

}  // namespace
