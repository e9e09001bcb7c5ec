/*
 * Checks how a range of shown positions maps back to the bytes behind the text. A ShownText is
 * built from raw bytes, and Bytes(start, end) returns those behind a half-open range of Text().
 * One suite cuts each reply at every position, the other pins single ranges to exact bytes.
 */
#include "platform/ui/ShownText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Replies whose characters take other than one shown position each.
const std::string kReplies[] = {
    "ab\r\ncd\ref\ngh",
    "a\xE2\x80\xAE" "bc\xE2\x81\xA6" "d\xE2\x80\xA8",
    "\xF0\x9F\x98\x80 \xC3\xBC\xE2\x82",
    "caf\xE9\r\n\xE0\x80",
    "<U+202E>\xE2\x80\xAE",
};

class ShownRangeTest : public testing::TestWithParam<std::string> {};

TEST_P(ShownRangeTest, AdjacentRangesJoinIntoTheWholeBytes)
{
    const ShownText text{CString(GetParam())};
    const qsizetype size = text.Text().size();
    EXPECT_EQ(text.Bytes().Bytes(), GetParam());
    // Positions before 0 or past the end are cut back to the text.
    EXPECT_EQ(text.Bytes(-3, size + 3).Bytes(), GetParam());
    // Cuts inside a mark or a surrogate pair are tried too: a character must fall to exactly one
    // side, or the joined bytes would repeat or lose it.
    for (qsizetype start = 0; start <= size; ++start) {
        for (qsizetype middle = start; middle <= size; ++middle) {
            EXPECT_EQ((text.Bytes(start, middle) + text.Bytes(middle, size)).Bytes(), text.Bytes(start, size).Bytes())
                << start << ".." << middle;
        }
        EXPECT_TRUE(text.Bytes(start, start - 1).IsEmpty());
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

void PrintTo(const Range& c, std::ostream* out)
{
    *out << c.name;
}

class ShownRangeBytesTest : public testing::TestWithParam<Range> {};

// In "a<U+202E>b" the mark starts at 1 and b sits at 9, so 2 to 9 takes nothing, while 0 to 4
// takes the whole mark.
TEST_P(ShownRangeBytesTest, ACharacterIsTakenWithItsFirstShownPosition)
{
    const Range& c = GetParam();
    EXPECT_EQ(ShownText(CString(c.bytes)).Bytes(c.start, c.end).Bytes(), c.taken);
}

// "a<U+202E>b": the mark takes positions 1 to 8.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ShownRangeBytesTest,
    testing::Values(Range{"MarkFirstPosition", "a\xE2\x80\xAE" "b", 1, 2, "\xE2\x80\xAE"},
                    Range{"InsideAMark", "a\xE2\x80\xAE" "b", 2, 9, ""},
                    Range{"FromInsideAMark", "a\xE2\x80\xAE" "b", 5, 10, "b"},
                    Range{"IntoAMark", "a\xE2\x80\xAE" "b", 0, 4, "a\xE2\x80\xAE"},
                    Range{"SurrogatePairFirstHalf", "\xF0\x9F\x98\x80!", 0, 1, "\xF0\x9F\x98\x80"},
                    Range{"SurrogatePairSecondHalf", "\xF0\x9F\x98\x80!", 1, 3, "!"},
                    Range{"CrLf", "a\r\nb", 1, 2, "\r\n"},
                    Range{"CutCharacter", "\xC3\xBC\xE2\x82", 1, 2, "\xE2"}),
    [](const testing::TestParamInfo<Range>& info) { return std::string(info.param.name); });

}  // namespace
