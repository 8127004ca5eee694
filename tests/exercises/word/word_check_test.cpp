// The word exercise's check: the chain of tiles from the first-letter tile through the field,
// on layouts of the tiles, and the word it collects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/word/check.h"
#include "exercises/word/word_variables.h"
#include "platform/pc/cp866.h"
#include "tests/exercises/check_fixture.h"

namespace quz123_test {
namespace {

using exercise::word::FollowWord;
using exercise::word::WordVariables;
using exercise::word::WordVerdict;

// The tiles' letters: tile 1 the word's first, then Г К Б Я У О Н Е Т А П О О Р А С Л М И.
const char* const kLetters[] = {"", "Г", "К", "Б", "Я", "У", "О", "Н", "Е", "Т", "А",
                                "П", "О", "О", "Р", "А", "С", "Л", "М", "И"};

struct Placed {
  int tile, x, y;
};

struct ChainCase {
  const char* what;
  const char* word;        // UTF-8
  std::vector<Placed> placed;  // on top of the start corners
  WordVerdict verdict;
  const char* collected;   // UTF-8
};

// A row from (320, 140) on, the tiles touching, 16 pixels apart.
std::vector<Placed> Row(std::vector<int> tiles, int x = 320, int y = 140, int step = 16) {
  std::vector<Placed> row;
  for (int t : tiles) {
    row.push_back({t, x, y});
    x += step;
  }
  return row;
}

std::vector<Placed> With(std::vector<Placed> a, const std::vector<Placed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const ChainCase kChains[] = {
    {"ГНОМ in a row", "ГНОМ", Row({1, 8, 7, 19}), WordVerdict::kRight, "ГНОМ"},
    {"ГНОМ with the other О", "ГНОМ", Row({1, 8, 14, 19}), WordVerdict::kRight, "ГНОМ"},
    {"a tile more after the word", "ГНОМ", Row({1, 8, 7, 19, 20}), WordVerdict::kRight, "ГНОМ"},
    {"the letters in another order", "ГНОМ", Row({1, 7, 8, 19}), WordVerdict::kWrong, "ГОНМ"},
    // From Н: Т at 17 is nearer than О 10 right and 10 below (20), then О at 7 + 10 from Т.
    {"the nearest tile first", "ГНОМ", With(Row({1, 8}), {{10, 353, 140}, {7, 346, 150}}), WordVerdict::kWrong, "ГНТО"},
    {"equally near: the lower number", "ГК", With(Row({1, 3}), {{4, 320, 156}}), WordVerdict::kRight, "ГК"},
    {"equally near, the other way", "ГБ", With(Row({1, 3}), {{4, 320, 156}}), WordVerdict::kWrong, "ГК"},
    {"the first tile left at its start", "ГНОМ", {}, WordVerdict::kBroken, "Г"},
    {"the first tile at its start, the rest in the field", "ГНОМ", Row({8, 7, 19}), WordVerdict::kBroken, "Г"},
    {"a gap of 97", "ГН", {{1, 300, 100}, {8, 397, 100}}, WordVerdict::kRight, "ГН"},
    {"a gap of 98", "ГН", {{1, 300, 100}, {8, 398, 100}}, WordVerdict::kBroken, "Г"},
    {"a gap of 50 and 47", "ГН", {{1, 300, 100}, {8, 350, 147}}, WordVerdict::kRight, "ГН"},
    {"the first tile outside the field", "ГН", {{1, 200, 60}, {8, 210, 100}}, WordVerdict::kBroken, "Г"},
    {"the first tile outside, the next in it", "ГН", {{1, 290, 95}, {8, 300, 100}}, WordVerdict::kRight, "ГН"},
    {"a next tile left of the field", "ГН", {{1, 310, 140}, {8, 299, 140}}, WordVerdict::kBroken, "Г"},
    {"a next tile above the field", "ГН", {{1, 310, 110}, {8, 310, 99}}, WordVerdict::kBroken, "Г"},
    {"a one-letter word never ends", "Г", Row({1, 2}), WordVerdict::kBroken, "ГГ"},
    {"a letter no tile carries", "ГЖ", Row({1, 8}), WordVerdict::kWrong, "ГН"},
    // The chain reaches tile 20, the last, and finds nothing after it.
    {"the chain ends at tile 20", "ГИН", Row({1, 20}), WordVerdict::kBroken, "ГИ"},
    {"the chain back along a row", "МОГ", {{1, 400, 140}, {7, 384, 140}, {2, 368, 140}}, WordVerdict::kRight, "МОГ"},
};

class WordCheck : public ExerciseCheckTest {};

void StartLayout(WordVariables& v, const std::string& word) {
  v.ZWORD = word;
  v.LK = int16_t(v.ZWORD.size());
  v.EZ = 100;
  for (int k = 1; k <= exercise::word::kTileCount; ++k) {
    const int i = (k - 1) % 10;
    v.XV[k] = int16_t((k <= 10 ? 100 : 50) + (i % 2) * 100);
    v.YV[k] = int16_t(100 + i / 2 * 20);
    v.AV[k] = k == 1 ? word[0] : pc::Utf8ToCp866(kLetters[k - 1])[0];
  }
}

TEST_F(WordCheck, TheChainGoesToTheNearestFieldTile) {
  RunOnScreen([] {
    exercise::StateBlock block;
    WordVariables v(block);
    for (const ChainCase& c : kChains) {
      StartLayout(v, pc::Utf8ToCp866(c.word));
      for (const Placed& p : c.placed) {
        v.XV[p.tile] = int16_t(p.x);
        v.YV[p.tile] = int16_t(p.y);
      }
      EXPECT_EQ(int(FollowWord(v)), int(c.verdict)) << c.what;
      EXPECT_EQ(pc::Cp866ToUtf8(v.ST.view()), c.collected) << c.what;
    }
  });
}

// The tiles the chain passed are left at (0, 0); the last one and the others stay.
TEST_F(WordCheck, TheTilesPassedLoseTheirCorners) {
  RunOnScreen([] {
    exercise::StateBlock block;
    WordVariables v(block);
    StartLayout(v, pc::Utf8ToCp866("ГНОМ"));
    for (const Placed& p : With(Row({1, 8, 7, 19}), {{20, 400, 200}})) {
      v.XV[p.tile] = int16_t(p.x);
      v.YV[p.tile] = int16_t(p.y);
    }
    EXPECT_EQ(FollowWord(v), WordVerdict::kRight);
    for (int k : {1, 8, 7}) EXPECT_EQ(v.XV[k] | v.YV[k], 0) << k;
    EXPECT_EQ(v.XV[19], 368);
    EXPECT_EQ(v.XV[20], 400);
    EXPECT_EQ(v.K, 4);
    EXPECT_EQ(v.I, 19);
  });
}

}  // namespace
}  // namespace quz123_test
