/*
 * Converts between the one-byte code page 866 and UTF-8 and checks both directions on all 256
 * codes, then on input that has no code: the plain conversion puts a question mark there, the
 * strict one returns no string.
 */
#include "platform/rtl/cp866.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp866, EveryCodeRoundTripsThroughUtf8) {
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, char(c));
    const std::string utf8 = rtl::Cp866ToUtf8(one);
    EXPECT_EQ(rtl::Utf8ToCp866(utf8), one) << c;
    EXPECT_EQ(rtl::Utf8ToCp866Strict(utf8), one) << c;
  }
}

TEST(Cp866, KnownCodes) {
  EXPECT_EQ(rtl::Cp866ToUtf8("\x80\xAF\xE0\xEF\xF0\xF1\xFC\xFF\r\n\a"), "АпряЁё№\u00A0\r\n\a");
  EXPECT_EQ(rtl::Cp866ToUtf8("\xB0\xC4\xDB"), "░─█");
}

TEST(Cp866, CharactersWithoutACode) {
  EXPECT_EQ(rtl::Utf8ToCp866("a€b"), "a?b");
  EXPECT_EQ(rtl::Utf8ToCp866("\xC3"), "?");  // cut short
  EXPECT_FALSE(rtl::Utf8ToCp866Strict("a€b"));
  EXPECT_FALSE(rtl::Utf8ToCp866Strict("\xFF"));
  // Overlong forms never turn into a separator or a dot.
  EXPECT_FALSE(rtl::Utf8ToCp866Strict("a\xC0\xAF" "b"));
  EXPECT_FALSE(rtl::Utf8ToCp866Strict("\xE0\x80\xAE"));
  EXPECT_EQ(rtl::Utf8ToCp866("a\xC0\xAF" "b"), "a?b");
}

TEST(Cp866, CaseRules) {
  EXPECT_EQ(rtl::UpCase866(rtl::Utf8ToCp866("abcабвпрсяёї")), rtl::Utf8ToCp866("ABCАБВПРСЯЁЇ"));
  // Only codes that UpCase866 changes are lowered again, because a capital maps to itself and
  // would come back as its small letter.
  for (int c = 0; c < 256; ++c) {
    const uint8_t up = rtl::UpCase866(uint8_t(c));
    if (up != c) {
      EXPECT_EQ(rtl::LowCase866(up), c) << c;
    }
  }
}

}  // namespace
