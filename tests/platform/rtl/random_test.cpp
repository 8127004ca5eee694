/*
 * Checks the random generator through its global seed, and the global parameter list. Setting
 * RandSeed restarts the sequence, which makes the results here repeatable.
 */
#include "platform/rtl/random.h"

#include <gtest/gtest.h>

#include "platform/rtl/parameters.h"

namespace {

TEST(Random, SameSeedSameSequenceWithinRange) {
  rtl::RandSeed = 0;
  std::vector<uint16_t> first;
  for (int i = 0; i < 200; ++i) first.push_back(rtl::Random(25));
  rtl::RandSeed = 0;
  for (int i = 0; i < 200; ++i) EXPECT_EQ(rtl::Random(25), first[size_t(i)]);
  for (uint16_t v : first) EXPECT_LT(v, 25);
  uint32_t seed = 0;  // the language's generator, step by step
  // The 200 calls above advance the seed once each, modulo 2^32, whatever range they ask for.
  for (int i = 0; i < 200; ++i) seed = seed * 134775813u + 1u;
  EXPECT_EQ(rtl::RandSeed, seed);
  EXPECT_EQ(rtl::Random(0), 0);
  for (int i = 0; i < 100; ++i) {
    const double r = rtl::Random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}

TEST(Random, EveryValueOfASmallRangeAppears) {
  rtl::RandSeed = 12345;
  int seen[25] = {};
  for (int i = 0; i < 5000; ++i) ++seen[rtl::Random(25)];
  // 5000 draws over 25 values average 200 each, so 100 leaves a wide margin.
  for (int count : seen) EXPECT_GT(count, 100);
}

TEST(Parameters, PathFirstThenTheParameters) {
  rtl::SetParameters({"C:\\FILMS\\QUZ1.EXE", "g", "diff"});
  EXPECT_EQ(rtl::ParamCount(), 2);
  EXPECT_EQ(rtl::ParamStr(0), "C:\\FILMS\\QUZ1.EXE");
  EXPECT_EQ(rtl::ParamStr(2), "diff");
  EXPECT_EQ(rtl::ParamStr(3), "");
  EXPECT_EQ(rtl::ParamStr(-1), "");
  // Without even a path the count is 0, not -1.
  rtl::SetParameters({});
  EXPECT_EQ(rtl::ParamCount(), 0);
}

}  // namespace
