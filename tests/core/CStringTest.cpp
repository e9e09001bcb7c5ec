/*
 * Checks that the string keeps raw bytes, treats null as empty and cuts without running past its
 * end.
 */
#include "platform/core/CString.h"

#include <gtest/gtest.h>

TEST(CString, KeepsEveryByteAndTerminates)
{
    const char bytes[] = {'a', '\0', '\r', '\n', static_cast<char>(0xFF)};
    CString text(bytes, 5);
    ASSERT_EQ(text.GetLength(), 5);
    // Both lengths are explicit, because building from a bare pointer would stop at the NUL in
    // index 1.
    EXPECT_EQ(std::string(text.GetString(), 5), std::string(bytes, 5));
    EXPECT_EQ(text.GetString()[5], '\0');
}

TEST(CString, EmptyAndNullAreTheEmptyString)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString().GetString(), "");
    CString text("abc");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CString, JoinsAndCuts)
{
    CString text = CString("ab") + "cd";
    text += CString("e");
    EXPECT_EQ(text, CString("abcde"));
    EXPECT_EQ(text.Left(2), CString("ab"));
    EXPECT_EQ(text.Mid(3), CString("de"));
    // A count past the end yields the whole text.
    EXPECT_EQ(text.Left(99), text);
    EXPECT_TRUE(text.Mid(99).IsEmpty());
}
