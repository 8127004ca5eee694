/*
 * Exercises the fixed-capacity strings and the string routines that count positions from 1. Text
 * that does not fit is cut at the capacity, and positions or counts outside the text are tolerated
 * without an error.
 */
#include "platform/rtl/pstring.h"

#include <gtest/gtest.h>

namespace {

TEST(PString, AssignAndAppendCutAtCapacity) {
  rtl::PString<5> s("abcdefgh");
  EXPECT_EQ(s, "abcde");
  s = "ab";
  s += "cdefg";
  EXPECT_EQ(s, "abcde");
  s += "x";
  EXPECT_EQ(s, "abcde");
  EXPECT_EQ(sizeof(rtl::PString<64>), 65u);  // as a field of a typed record
}

TEST(PString, StoredLengthBeyondCapacityReadsAsCapacity) {
  rtl::PString<3> s;
  // An append that trusted the 200 would write far beyond the three characters.
  s.length = 200;  // as read from a damaged record
  EXPECT_EQ(s.size(), 3u);
  s += "x";
  EXPECT_EQ(s.size(), 3u);
}

TEST(PString, AssignFromItsOwnText) {
  rtl::PString<10> s("abcdef");
  // The view points into s, so the four characters move down over their own source.
  s = s.view().substr(2);
  EXPECT_EQ(s, "cdef");
}

TEST(PString, CopyAndPosCountFromOne) {
  EXPECT_EQ(rtl::Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(rtl::Copy("abcdef", 5, 10), "ef");
  EXPECT_EQ(rtl::Copy("abcdef", 7, 1), "");
  EXPECT_EQ(rtl::Copy("abcdef", 0, 2), "ab");
  EXPECT_EQ(rtl::Copy("abcdef", 2, -1), "");
  EXPECT_EQ(rtl::Pos("cd", "abcdcd"), 3);
  EXPECT_EQ(rtl::Pos("x", "abc"), 0);
  EXPECT_EQ(rtl::Pos("", "abc"), 0);
}

TEST(PString, DeleteAndInsert) {
  rtl::PString<6> s("abcdef");
  rtl::Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  // Index plus count overflows a 32-bit int here, so the end cannot be found by simply adding
  // them.
  rtl::Delete(s, 3, 2147483647);
  EXPECT_EQ(s, "ad");
  rtl::Delete(s, 0, 1);
  rtl::Delete(s, 3, 1);
  EXPECT_EQ(s, "ad");
  rtl::Insert("XYZ", s, 2);
  EXPECT_EQ(s, "aXYZd");
  rtl::Insert("123", s, 1);  // cut at the capacity
  EXPECT_EQ(s, "123aXY");
  rtl::PString<6> t("ab");
  rtl::Insert("!", t, 99);
  EXPECT_EQ(t, "ab!");
}

TEST(PString, ComparesInCp866Order) {
  // As signed chars, 0x80 and 0xE0 would be negative and sort before 'z'.
  const rtl::PString<10> a("\x80"), b("z"), c("\xE0");  // 'А' > 'z', 'р' > 'А'
  EXPECT_LT(b, a);
  EXPECT_LT(a, c);
  EXPECT_LT(rtl::PString<10>("ab"), rtl::PString<10>("abc"));
  EXPECT_GT(a, std::string_view("Z"));
}

}  // namespace
