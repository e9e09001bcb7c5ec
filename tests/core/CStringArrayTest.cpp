/*
 * Checks how the string array grows as elements are set past its end and how it gives its storage
 * back. The tests watch size, capacity and growth step after each change, since a new capacity is
 * what reveals a reallocation.
 */
#include "platform/core/CStringArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers the texts from "0" in each call, whatever the array already holds.
void Append(CStringArray& array, int count)
{
    for (int i = 0; i < count; ++i)
        array.SetAtGrow(array.GetSize(), CString(std::to_string(i)));
}

}  // namespace

TEST(CStringArray, StartsEmptyWithChosenGrowth)
{
    CStringArray array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetGrowBy(), 0);
}

TEST(CStringArray, AppendsKeepOrderAndCopies)
{
    CStringArray array;
    CString text("host");
    array.SetAtGrow(0, text);
    text += "changed";
    Append(array, 1000);
    ASSERT_EQ(array.GetSize(), 1001);
    EXPECT_EQ(array.GetAt(0), CString("host"));
    // Element 0 was there first, so the thousandth appended text, "999", sits at index 1000.
    EXPECT_EQ(array[1000], CString("999"));
}

TEST(CStringArray, SetAtGrowPastTheEndFillsTheGapWithEmptyStrings)
{
    CStringArray array;
    array.SetAtGrow(3, CString("d"));
    ASSERT_EQ(array.GetSize(), 4);
    EXPECT_TRUE(array[1].IsEmpty());
    array.SetAtGrow(1, CString("b"));
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array[1], CString("b"));
}

TEST(CStringArray, GrowthStepZeroGrowsGeometrically)
{
    CStringArray array;
    int reallocations = 0;
    int capacity = 0;
    for (int i = 0; i < 100000; ++i) {
        array.SetAtGrow(i, CString("x"));
        if (array.GetCapacity() != capacity) {
            capacity = array.GetCapacity();
            ++reallocations;
        }
    }
    // A fixed step of 1024 would take 98 reallocations here and fail.
    EXPECT_LT(reallocations, 40);
}

TEST(CStringArray, SetSizeZeroReleasesStorageAndSetsTheStep)
{
    CStringArray array;
    Append(array, 10);
    array.SetSize(0, 1);
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetGrowBy(), 1);

    Append(array, 3);
    EXPECT_EQ(array.GetCapacity(), 3);  // grows one element at a time now
    // A step of -1 keeps the earlier step of 1.
    array.SetSize(0, -1);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetGrowBy(), 1);
}
