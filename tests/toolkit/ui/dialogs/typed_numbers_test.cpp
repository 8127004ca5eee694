// Numbers typed into dialogs: read as the run time reads them, saturating instead of failing.

#include "toolkit/ui/dialogs/typed_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace toolkit;

// 111 is preset and lies inside the range, so finding it again shows that refused text leaves the
// variable alone. Blanks are accepted before the number but not after it, and digits too many for
// 32 bits still saturate by their sign.
TEST(TypedNumbers, IntegersBeyondTheRangeTakeItsNearerBound) {
  const struct {
    std::string text;
    bool valid;
    int32_t value;
  } cases[] = {
      {"12", true, 12},
      {"  42", true, 42},
      {"+7", true, 7},
      {"$10", true, 16},
      {"70000", true, 65535},
      {"-3", true, 0},
      {"99999999999999999999", true, 65535},
      {"-99999999999999999999", true, 0},
      {"$FFFFFFFFFF", true, 65535},
      {"", false, 111},
      {"-", false, 111},
      {"12a", false, 111},
      {"1 ", false, 111},
      {"1.5", false, 111},
  };
  for (const auto& c : cases) {
    int32_t value = 111;
    EXPECT_EQ(ReadTypedInteger(c.text, 0, 65535, value), c.valid) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// The range is 0.02 to 100 and 7 the preset that refused text must keep. A point needs digits on
// both sides, and an exponent needs at least one. 1e-99 counts as a valid tiny number and rises to
// 0.02. The comparison has a tolerance because 0.02 has no exact binary form.
TEST(TypedNumbers, RealsBeyondTheRangeTakeItsNearerBound) {
  const struct {
    std::string text;
    bool valid;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},
      {" 2", true, 2},
      {"0.001", true, 0.02},
      {"500", true, 100},
      {"1E99", true, 100},
      {"-1e99", true, 0.02},
      {"1e-99", true, 0.02},
      {"1E+2", true, 100},
      {"1,5", false, 7},
      {"1.", false, 7},
      {".5", false, 7},
      {"1e", false, 7},
      {"", false, 7},
  };
  for (const auto& c : cases) {
    rtl::Real48 value = rtl::ToReal48(7);
    EXPECT_EQ(ReadTypedReal(c.text, 0.02, 100, value), c.valid) << c.text;
    EXPECT_NEAR(rtl::ToDouble(value), c.value, 1e-9) << c.text;
  }
}

}  // namespace
