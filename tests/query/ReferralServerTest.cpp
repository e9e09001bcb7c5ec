/*
 * Feeds whois replies to ReferralServer, together with the host that was asked, and checks which
 * further server it names, if any. The table covers the recognised keys and their precedence, the
 * forms a value may take, and values that must be refused, such as web addresses, dotted addresses
 * and malformed host names. An empty result means that there is no server to go on to.
 */
#include "query/ReferralServer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ReferralCase {
    // Used as the suffix of the test's name, which GoogleTest requires to be unique and free of
    // blanks and punctuation other than the underscore.
    const char* name;
    // Lines may end in CR LF or in LF alone, and the last one may lack its line break.
    std::string reply;
    std::string referral;  // empty: the reply names none
    // The host that gave the reply. A referral back to it is passed over, whatever its letter case
    // or final dot, which keeps a caller from asking the same server again. The default serves the
    // cases that leave out the fourth value; it matches the host in AskedHostPassedOver and
    // OnlyTheAskedHost.
    std::string asked = "whois.registry.test";
};

// Keeps failure messages short: GoogleTest prints the case's name through this overload.
void PrintTo(const ReferralCase& c, std::ostream* out) { *out << c.name; }

class ReferralServerTest : public testing::TestWithParam<ReferralCase> {};

TEST_P(ReferralServerTest, NamesTheServerTheReplyRefersTo)
{
    const ReferralCase& c = GetParam();
    // The key decides before the line order does: "refer" wins over "Registrar WHOIS Server",
    // which wins over "Whois Server", and among lines with one key the first wins. A line whose
    // value is empty or names the asked host does not end the search, so a key of lower rank can
    // still supply the answer.
    EXPECT_EQ(ReferralServer(CString(c.reply), CString(c.asked)).Bytes(), c.referral);
}

// Replies in the forms registries and registries of addresses use.
const std::string kIanaDomain =
    "% IANA WHOIS server\r\n"
    "% for more information on IANA, visit http://www.iana.org\r\n"
    "\r\n"
    "refer:        whois.verisign-grs.com\r\n"
    "\r\n"
    "domain:       COM\r\n"
    "whois:        whois.verisign-grs.com\r\n";
// Has no "refer" line, so the answer has to come from the "whois" line.
const std::string kIanaTld =
    "domain:       AC\r\n"
    "organisation: Internet Computer Bureau Limited\r\n"
    "whois:        whois.nic.ac\r\n"
    "status:       ACTIVE\r\n";
// The keys are indented, so leading blanks must not hide them. "Registrar URL" begins like the
// wanted key but must not be taken for it.
const std::string kThinRegistry =
    "   Domain Name: EXAMPLE.COM\r\n"
    "   Registry Domain ID: 2336799_DOMAIN_COM-VRSN\r\n"
    "   Registrar WHOIS Server: whois.registrar.test\r\n"
    "   Registrar URL: http://www.registrar.test\r\n";
// The value of "ReferralServer" is a URL, and its whois scheme is required: the table expects
// nothing from a bare host under this key, nor from rwhois or a port other than 43. The other keys
// are the reverse and take a bare host, not a URL.
const std::string kArin =
    "NetRange:       193.0.0.0 - 193.0.23.255\r\n"
    "ReferralServer:  whois://whois.ripe.net\r\n"
    "ResourceLink:  https://apps.db.ripe.net/search/query.html\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Replies, ReferralServerTest,
    testing::Values(
        ReferralCase{"IanaRefer", kIanaDomain, "whois.verisign-grs.com", "whois.iana.org"},
        ReferralCase{"IanaWhoisOfATld", kIanaTld, "whois.nic.ac", "whois.iana.org"},
        ReferralCase{"RegistrarWhoisServer", kThinRegistry, "whois.registrar.test"},
        ReferralCase{"WhoisServer", "Domain Name: EXAMPLE.NET\nWhois Server: whois.registrar.test\n", "whois.registrar.test"},
        ReferralCase{"ArinReferralServer", kArin, "whois.ripe.net", "whois.arin.net"},
        ReferralCase{"ArinReferralServerOnPort43", "ReferralServer: whois://whois.apnic.net:43/\r\n", "whois.apnic.net"},
        ReferralCase{"KeysInAnyCase", "REGISTRAR whois server: whois.registrar.test\r\n", "whois.registrar.test"},
        ReferralCase{"LfOnlyAndNoFinalLineBreak", "a: b\nrefer: whois.nic.test", "whois.nic.test"},
        ReferralCase{"FinalDotDropped", "refer: whois.nic.test.\r\n", "whois.nic.test"},
        ReferralCase{"ReferBeforeRegistrarWhateverTheLineOrder",
                     "Registrar WHOIS Server: whois.registrar.test\r\nrefer: whois.nic.test\r\n", "whois.nic.test"},
        ReferralCase{"RegistrarBeforeWhoisServerWhateverTheLineOrder",
                     "Whois Server: whois.other.test\r\nRegistrar WHOIS Server: whois.registrar.test\r\n",
                     "whois.registrar.test"},
        ReferralCase{"FirstOfTwoLinesWithOneKey",
                     "Whois Server: whois.first.test\r\nWhois Server: whois.second.test\r\n", "whois.first.test"},
        ReferralCase{"AskedHostPassedOver",
                     "Registrar WHOIS Server: WHOIS.Registry.Test\r\nWhois Server: whois.registrar.test\r\n",
                     "whois.registrar.test"},
        ReferralCase{"OnlyTheAskedHost", "Registrar WHOIS Server: whois.registry.test\r\n", ""},
        ReferralCase{"AskedHostWithFinalDot", "refer: whois.registry.test\r\n", "", "whois.registry.test."},
        ReferralCase{"EmptyValuePassedOver", "Registrar WHOIS Server:\r\nWhois Server: whois.registrar.test\r\n",
                     "whois.registrar.test"},
        ReferralCase{"EmptyValueOnly", "Registrar WHOIS Server: \r\n", ""},
        ReferralCase{"Rwhois", "ReferralServer:  rwhois://rwhois.isp.test:4321\r\n", ""},
        ReferralCase{"WhoisOnAnotherPort", "ReferralServer:  whois://whois.isp.test:4343\r\n", ""},
        ReferralCase{"ArinHostWithoutScheme", "ReferralServer:  whois.isp.test\r\n", ""},
        ReferralCase{"WhoisUrlWhereAHostBelongs", "Registrar WHOIS Server: whois://whois.registrar.test\r\n", ""},
        ReferralCase{"WebAddress", "Registrar WHOIS Server: https://www.registrar.test/whois\r\n", ""},
        ReferralCase{"Words", "Whois Server: not available\r\n", ""},
        ReferralCase{"SingleLabel", "Whois Server: NONE\r\n", ""},
        ReferralCase{"DottedAddress", "refer: 192.0.2.43\r\n", ""},
        ReferralCase{"LabelEndingInHyphen", "refer: whois-.nic.test\r\n", ""},
        ReferralCase{"EmptyLabel", "refer: whois..test\r\n", ""},
        ReferralCase{"LabelTooLong", "refer: " + std::string(64, 'a') + ".test\r\n", ""},
        ReferralCase{"NonAsciiHost", "refer: wh\xC3\xB6is.nic.test\r\n", ""},
        ReferralCase{"CommentedOut", "% refer: whois.nic.test\r\n# Whois Server: whois.nic.test\r\n", ""},
        ReferralCase{"KeyInsideAnotherKey", "Reseller Whois Server: whois.reseller.test\r\nwhoisserver: whois.x.test\r\n", ""},
        ReferralCase{"NoReferral", "Domain Name: EXAMPLE.ORG\r\nRegistrar URL: http://www.registrar.test\r\n", ""},
        ReferralCase{"EmptyReply", "", ""}),
    [](const testing::TestParamInfo<ReferralCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
