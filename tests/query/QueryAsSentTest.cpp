/*
 * Runs QueryAsSent over a table of typed queries and compares the resulting bytes with those
 * expected on the wire. A query that forms a valid international domain name is expected in its
 * ASCII form, with "xn--" labels; anything else must come back byte for byte. The table therefore
 * pairs convertible names with near misses, such as a mailbox, a word without an inner dot or a
 * label of 64 characters, one over the DNS limit of 63.
 */
#include "query/QueryAsSent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SentCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // A std::string rather than a char pointer, so that a zero byte can stand inside: the
    // NulByteInside case passes its length of 12, made up of 10 bytes of name, the zero byte and
    // one letter.
    std::string typed;  // UTF-8, as the query field gives it
    // Equal to typed where nothing may be converted. Pure ASCII counts among these, so
    // "Example.COM" keeps its capitals, while the capitals of "BÜCHER.De" are lowered on the way
    // to "xn--bcher-kva.de".
    std::string sent;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw contents.
void PrintTo(const SentCase& c, std::ostream* out) { *out << c.name; }

class QueryAsSentTest : public testing::TestWithParam<SentCase> {};

TEST_P(QueryAsSentTest, DomainNamesGoInAsciiEverythingElseAsTyped)
{
    const SentCase& c = GetParam();
    // Compares bytes, not text, so input that is not valid UTF-8 can be checked too: a lone FC
    // byte must come out as it went in.
    EXPECT_EQ(QueryAsSent(CString(c.typed)).Bytes(), c.sent);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryAsSentTest,
    testing::Values(
        SentCase{"IdnDomain", "b\xC3\xBC" "cher.de", "xn--bcher-kva.de"},
        SentCase{"IdnMixedCase", "B\xC3\x9C" "CHER.De", "xn--bcher-kva.de"},
        SentCase{"IdnDecomposed", "bu\xCC\x88" "cher.de", "xn--bcher-kva.de"},
        SentCase{"IdnSharpS", "stra\xC3\x9F" "e.de", "xn--strae-oqa.de"},
        SentCase{"IdnCapitalSharpS", "STRA\xE1\xBA\x9E" "E.de", "xn--strae-oqa.de"},
        SentCase{"IdnCapitalSharpSFirst", "\xE1\xBA\x9E" "b\xC3\xBC.de", "xn--b-pfa2g.de"},
        SentCase{"IdnTrailingDot", "b\xC3\xBC" "cher.de.", "xn--bcher-kva.de."},
        SentCase{"IdnIdeographicDot", "\xE4\xBE\x8B\xE3\x81\x88\xE3\x80\x82jp", "xn--r8jz45g.jp"},
        SentCase{"IdnRightToLeft", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.il", "xn--9dbne9b.il"},
        SentCase{"IdnRightToLeftWithArabicIndicDigit", "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1.com", "xn--mgbh0fb7l.com"},
        SentCase{"IdnRightToLeftWithEuropeanDigit", "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84" "1.com", "xn--1-ymcl5hc.com"},
        SentCase{"IdnArabicIndicAndEuropeanDigits", "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1" "1.com",
                 "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1" "1.com"},
        SentCase{"IdnArabicIndicAndFullwidthDigits", "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1\xEF\xBC\x91.com",
                 "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1\xEF\xBC\x91.com"},
        SentCase{"IdnDigitsOfBothKindsInTwoLabels", "\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84\xD9\xA1.\xD9\x85\xD8\xAB\xD8\xA7\xD9\x84" "1.com",
                 "xn--mgbh0fb7l.xn--1-ymcl5hc.com"},
        SentCase{"AsciiMixedCase", "Example.COM", "Example.COM"},
        SentCase{"AsciiWithBlanks", "  a  B c ", "  a  B c "},
        SentCase{"Mailbox", "j\xC3\xBCrgen@b\xC3\xBC" "cher.de", "j\xC3\xBCrgen@b\xC3\xBC" "cher.de"},
        SentCase{"PersonsName", "Jos\xC3\xA9 Garc\xC3\xAD" "a", "Jos\xC3\xA9 Garc\xC3\xAD" "a"},
        SentCase{"PersonsNameWithDot", "Dr. M\xC3\xBCller", "Dr. M\xC3\xBCller"},
        SentCase{"WordWithoutDot", "m\xC3\xBCller", "m\xC3\xBCller"},
        SentCase{"WordWithFinalDotOnly", "m\xC3\xBCller.", "m\xC3\xBCller."},
        SentCase{"LabelEndingInHyphen", "b\xC3\xBC" "cher-.de", "b\xC3\xBC" "cher-.de"},
        SentCase{"LabelWithHyphensThirdAndFourth", "b\xC3\xBC--cher.de", "b\xC3\xBC--cher.de"},
        SentCase{"LabelStartingWithAMark", "\xCC\x81" "a.de", "\xCC\x81" "a.de"},
        SentCase{"EmptyLabel", "b\xC3\xBC" "cher..de", "b\xC3\xBC" "cher..de"},
        SentCase{"LabelWithUnderscore", "b\xC3\xBC_cher.de", "b\xC3\xBC_cher.de"},
        SentCase{"LabelWithEmoji", "\xF0\x9F\x98\x80.de", "\xF0\x9F\x98\x80.de"},
        SentCase{"LabelTooLong", std::string(64, 'a') + ".b\xC3\xBC" "cher.de", std::string(64, 'a') + ".b\xC3\xBC" "cher.de"},
        SentCase{"NulByteInside", std::string("b\xC3\xBC" "cher.de\0x", 12), std::string("b\xC3\xBC" "cher.de\0x", 12)},
        SentCase{"NotUtf8", "b\xFC" "cher.de", "b\xFC" "cher.de"}),
    [](const testing::TestParamInfo<SentCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
