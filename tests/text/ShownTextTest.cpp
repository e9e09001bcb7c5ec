#include "platform/text/ShownText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Each reply reached the limit it was read with, so one may end inside a
// character that the limit cut off.
ShownText AtItsLimit(const std::string& bytes)
{
    return ShownText(CString(bytes), {}, static_cast<qsizetype>(bytes.size()));
}

// Replies whose characters take other than one shown position each.
// clang-format off
const std::string kReplies[] = {
    "ab\r\ncd\ref\ngh",
    "a\xE2\x80\xAE" "bc\xE2\x81\xA6" "d\xE2\x80\xA8",
    "\xF0\x9F\x98\x80 \xC3\xBC\xE2\x82",
    "caf\xE9\r\n\xE0\x80",
    "<U+202E>\xE2\x80\xAE",
};
// clang-format on

class ShownRangeTest : public testing::TestWithParam<std::string> {};

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Every range gives a run of whole characters: cut in two, it gives a head and
// a tail of that run, which share at most the one character cut through.
TEST_P(ShownRangeTest, RangesGiveRunsOfWholeCharacters)
{
    const ShownText text = AtItsLimit(GetParam());
    const qsizetype size = text.Text().size();
    EXPECT_EQ(text.Bytes().Bytes(), GetParam());
    EXPECT_EQ(text.Bytes(-3, size + 3).Bytes(), GetParam());
    for (qsizetype start = 0; start <= size; ++start) {
        EXPECT_TRUE(text.Bytes(start, start).IsEmpty());
        EXPECT_TRUE(text.Bytes(start, start - 1).IsEmpty());
        const std::string run = text.Bytes(start, size).Bytes();
        const QString characters = text.Characters(start, size);
        EXPECT_TRUE(EndsWith(GetParam(), run)) << start;
        for (qsizetype middle = start; middle <= size; ++middle) {
            const std::string head = text.Bytes(start, middle).Bytes();
            const std::string tail = text.Bytes(middle, size).Bytes();
            EXPECT_TRUE(StartsWith(run, head) && EndsWith(run, tail) && head.size() + tail.size() >= run.size())
                << start << ".." << middle;
            EXPECT_TRUE(characters.startsWith(text.Characters(start, middle))) << start << ".." << middle;
            EXPECT_TRUE(characters.endsWith(text.Characters(middle, size))) << start << ".." << middle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, ShownRangeTest, testing::ValuesIn(kReplies));

struct Range {
    const char* name;
    std::string bytes;
    qsizetype start;
    qsizetype end;
    std::string taken;
};

void PrintTo(const Range& c, std::ostream* out) { *out << c.name; }

class ShownRangeBytesTest : public testing::TestWithParam<Range> {};

TEST_P(ShownRangeBytesTest, ACharacterIsTakenWithAnyOfItsShownPositions)
{
    const Range& c = GetParam();
    EXPECT_EQ(AtItsLimit(c.bytes).Bytes(c.start, c.end).Bytes(), c.taken);
}

// "a<U+202E>b": the mark takes positions 1 to 8.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ranges, ShownRangeBytesTest,
    testing::Values(Range{"MarkFirstPosition", "a\xE2\x80\xAE" "b", 1, 2, "\xE2\x80\xAE"},
                    Range{"InsideAMark", "a\xE2\x80\xAE" "b", 3, 7, "\xE2\x80\xAE"},
                    Range{"FromInsideAMark", "a\xE2\x80\xAE" "b", 5, 10, "\xE2\x80\xAE" "b"},
                    Range{"IntoAMark", "a\xE2\x80\xAE" "b", 0, 4, "a\xE2\x80\xAE"},
                    Range{"AfterAMark", "a\xE2\x80\xAE" "b", 9, 10, "b"},
                    Range{"NoneInsideAMark", "a\xE2\x80\xAE" "b", 4, 4, ""},
                    Range{"SurrogatePairFirstHalf", "\xF0\x9F\x98\x80!", 0, 1, "\xF0\x9F\x98\x80"},
                    Range{"SurrogatePairSecondHalf", "\xF0\x9F\x98\x80!", 1, 3, "\xF0\x9F\x98\x80!"},
                    Range{"CrLf", "a\r\nb", 1, 2, "\r\n"},
                    Range{"CutCharacter", "\xC3\xBC\xE2\x82", 1, 2, "\xE2"}),
    [](const testing::TestParamInfo<Range>& info) { return std::string(info.param.name); });
// clang-format on

// A reply is scanned for marks several characters at a time: a mark, a C1
// control or a surrogate pair shows as it should at every place among ASCII
// letters, the first and the last included.
TEST(ShownTextTest, AMarkShowsWhereverItStandsAmongAsciiLetters)
{
    const std::string specials[] = {"\xE2\x80\xAE", "\xC2\x85", "\xF0\x9F\x98\x80"};
    for (const std::string& special : specials) {
        for (std::size_t length = 1; length <= 9; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                const std::string reply = std::string(at, 'a') + special + std::string(length - 1 - at, 'b');
                const ShownText shown{CString(reply)};
                const bool surrogate = special.size() == 4;
                EXPECT_EQ(shown.Marks().size(), surrogate ? 0U : 1U) << reply;
                EXPECT_EQ(shown.Bytes(static_cast<qsizetype>(at), static_cast<qsizetype>(at) + 1).Bytes(), special)
                    << reply;
            }
        }
    }
}

}  // namespace
