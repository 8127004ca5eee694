/*
 * Converts all 256 byte values to UTF-8 and back, then pins known characters, the answers to
 * unmappable or malformed input, and the case mapping.
 */
#include "platform/pc/cp866.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp866, EveryCodeRoundTripsThroughUtf8) {
  for (int c = 0; c < 256; ++c) {
    // Count and character build a one-byte string even for code 0, where a C string would be
    // empty.
    const std::string one(1, char(c));
    const std::string utf8 = pc::Cp866ToUtf8(one);
    EXPECT_EQ(pc::Utf8ToCp866(utf8), one) << c;
    EXPECT_EQ(pc::Utf8ToCp866Strict(utf8), one) << c;
  }
}

TEST(Cp866, KnownCodes) {
  EXPECT_EQ(pc::Cp866ToUtf8("\x80\xAF\xE0\xEF\xF0\xF1\xFC\xFF\r\n\a"), "АпряЁё№\u00A0\r\n\a");
  EXPECT_EQ(pc::Cp866ToUtf8("\xB0\xC4\xDB"), "░─█");
}

TEST(Cp866, CharactersWithoutACode) {
  EXPECT_EQ(pc::Utf8ToCp866("a€b"), "a?b");
  EXPECT_EQ(pc::Utf8ToCp866("\xC3"), "?");  // cut short
  EXPECT_FALSE(pc::Utf8ToCp866Strict("a€b"));
  EXPECT_FALSE(pc::Utf8ToCp866Strict("\xFF"));
  // Overlong forms never turn into a separator or a dot.
  EXPECT_FALSE(pc::Utf8ToCp866Strict("a\xC0\xAF" "b"));
  EXPECT_FALSE(pc::Utf8ToCp866Strict("\xE0\x80\xAE"));
  EXPECT_EQ(pc::Utf8ToCp866("a\xC0\xAF" "b"), "a?b");
}

TEST(Cp866, CaseRules) {
  EXPECT_EQ(pc::UpCase866(pc::Utf8ToCp866("abcабвпрсяёї")), pc::Utf8ToCp866("ABCАБВПРСЯЁЇ"));
  // Codes that UpCase866 leaves alone are skipped; a changed one has to come back through
  // LowCase866.
  for (int c = 0; c < 256; ++c) {
    const uint8_t up = pc::UpCase866(uint8_t(c));
    if (up != c) {
      EXPECT_EQ(pc::LowCase866(up), c) << c;
    }
  }
}

}  // namespace
