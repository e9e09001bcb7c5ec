/*
 * Checks how the codec treats the edges of UTF-8, with two tables of byte strings. One asks how
 * many bytes at the end of a string begin a character that the end cuts off; the other asks
 * whether a whole string decodes as UTF-8 at all. Many cases turn on the second byte, since that
 * is where overlong forms, surrogates and values above U+10FFFF part from well-formed text.
 */
#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Cut {
    const char* name;
    std::string bytes;
    // Bytes at the end that belong to an unfinished character. It is 0 when the text ends whole or
    // in bytes that nothing added could complete: E2 82 gives 2, but E0 80 gives 0, because E0
    // needs a second byte from A0 up.
    int length;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const Cut& c, std::ostream* out) { *out << c.name; }

class CutCharacterTest : public testing::TestWithParam<Cut> {};

TEST_P(CutCharacterTest, OnlyTheStartOfAWellFormedCharacterCountsAsCut)
{
    EXPECT_EQ(CutCharacterLength(CString(GetParam().bytes)), GetParam().length);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tails, CutCharacterTest,
    testing::Values(Cut{"Empty", "", 0}, Cut{"Ascii", "ab", 0}, Cut{"Complete", "\xC3\xBC", 0},
                    Cut{"TwoByteLead", "a\xC3", 1}, Cut{"ThreeByteLead", "a\xE2", 1},
                    Cut{"FourByteLead", "a\xF0", 1}, Cut{"ThreeByteTwoOfThree", "\xE2\x82", 2},
                    Cut{"FourByteThreeOfFour", "\xF0\x9F\x98", 3},
                    Cut{"OverlongThreeByte", "caf\xC3\xA9 \xE0\x80", 0}, Cut{"LowestThreeByte", "\xE0\xA0", 2},
                    Cut{"Surrogate", "\xED\xA0", 0}, Cut{"BelowSurrogates", "\xED\x9F", 2},
                    Cut{"OverlongFourByte", "\xF0\x8F\xBF", 0}, Cut{"LowestFourByte", "\xF0\x90\x80", 3},
                    Cut{"AboveLastCodePoint", "\xF4\x90\x80", 0}, Cut{"LastCodePoint", "\xF4\x8F\xBF", 3},
                    Cut{"NoLeadByte", "\xF5\x80\x80", 0}, Cut{"OverlongTwoByte", "\xC0", 0},
                    Cut{"ContinuationsOnly", "\x80\x80\x80", 0},
                    Cut{"LeadThenAscii", "\xE2" "a", 0}),
    [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });
// clang-format on

struct Encoded {
    const char* name;
    std::string bytes;
    // One ill-formed sequence makes this false for the whole text. A noncharacter such as U+FFFE
    // is still well-formed, so it stays true.
    bool bUtf8;
};

void PrintTo(const Encoded& c, std::ostream* out) { *out << c.name; }

class EncodingTest : public testing::TestWithParam<Encoded> {};

TEST_P(EncodingTest, OnlyWellFormedUtf8ShowsAsUtf8)
{
    const std::string& bytes = GetParam().bytes;
    // Only the presence of a result is checked, not the decoded text.
    EXPECT_EQ(DecodeUtf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))).has_value(),
              GetParam().bUtf8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodingTest,
    testing::Values(Encoded{"Ascii", "ok", true},
                    Encoded{"EveryLength", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", true},
                    Encoded{"Noncharacter", "\xEF\xBF\xBE", true},
                    Encoded{"LastCodePoint", "\xF4\x8F\xBF\xBF", true},
                    Encoded{"OverlongTwoByte", "\xC0\x80", false},
                    Encoded{"OverlongThreeByte", "\xE0\x80\x80", false},
                    Encoded{"OverlongFourByte", "\xF0\x8F\xBF\xBF", false},
                    Encoded{"Surrogate", "\xED\xA0\x80", false},
                    Encoded{"AboveLastCodePoint", "\xF4\x90\x80\x80", false},
                    Encoded{"NoLeadByte", "\xF8\x88\x80\x80\x80", false},
                    Encoded{"LoneContinuation", "a\x80", false},
                    Encoded{"LeadWithoutContinuation", "\xC3" "a", false}),
    [](const testing::TestParamInfo<Encoded>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
