#include "exercises/pieces/check.h"

#include "exercises/frame/tolerance.h"
#include "exercises/pieces/setups.h"

namespace exercise::pieces {
namespace {

bool Passes(const PiecesVariables& v, const SlotTest& test) {
  return NearSlot(v, test.piece, test.x0, test.y0, test.t);
}

// The terms U1.., one for each test of the set-up, in order; then the rule's combination.
bool SlotRule(PiecesVariables& v, const ExerciseSetup& setup) {
  Boolean* const terms[kMostSlotTests] = {&v.U1, &v.U2, &v.U3, &v.U4, &v.U5, &v.U6, &v.U7, &v.U8, &v.U9};
  for (size_t i = 0; i < setup.slots.count; ++i) *terms[i] = Passes(v, setup.slots.tests[i]);
  switch (setup.rule) {
    case Rule::kEitherOrder: return (v.U1 && v.U4) || (v.U2 && v.U3);
    case Rule::kLastSlotTakesEither: return v.U1 && v.U2 && v.U3 && (v.U4 || v.U5);
    case Rule::kEachSlotTakesEither: return (v.U1 || v.U2) && (v.U3 || v.U4);
    case Rule::kFirstSlotTakesEither: return (v.U1 || v.U2) && v.U3;
    default: break;
  }
  for (size_t i = 0; i < setup.slots.count; ++i)
    if (!*terms[i]) return false;
  return true;
}

// Set-up 21: three bands, each to hold exactly two of the six pieces. The upper y bounds lie one
// below the next line: y >= 235 and y < 255, and so on.
bool BandRule(PiecesVariables& v) {
  struct Band {
    Boolean* terms[6];
    int16_t x1, x2, y1, y2;
  };
  const Band bands[] = {
      {{&v.U1, &v.U2, &v.U3, &v.U4, &v.U5, &v.U6}, 165, 275, 235, 254},
      {{&v.P1, &v.P2, &v.P3, &v.P4, &v.P5, &v.P6}, 325, 430, 245, 269},
      {{&v.T1, &v.T2, &v.T3, &v.T4, &v.T5, &v.T6}, 475, 583, 270, 289},
  };
  uint8_t bandCount[3] = {};  // `BandCount`
  for (const Band& band : bands)
    for (int k = 1; k <= 6; ++k) *band.terms[k - 1] = InBand(v, k, band.x1, band.x2, band.y1, band.y2);
  for (size_t b = 0; b < 3; ++b)
    for (const Boolean* term : bands[b].terms) bandCount[b] = uint8_t(bandCount[b] + term->value);
  return bandCount[0] == 2 && bandCount[1] == 2 && bandCount[2] == 2;
}

// Set-up 22 orders the x corners of pieces 1 to 6; its start arrangement already passes.
bool OrderRule(PiecesVariables& v) {
  const Corners& x = v.XV;
  v.U = false;
  v.U1 = x[4] <= x[6];
  v.U2 = x[6] <= x[2] || x[6] <= x[5];
  v.U3 = v.U2 || x[1] <= x[2] || x[1] <= x[5];
  v.U4 = x[2] <= x[3] || x[5] <= x[3];
  v.U5 = x[3] <= x[1] || x[3] <= x[6];
  v.U6 = x[6] <= x[2] || x[6] <= x[5];
  v.P1 = v.U6 || x[1] <= x[2] || x[1] <= x[5];
  return v.U1 && v.U3 && v.U4 && v.U5 && v.P1;
}

// Set-up 23: the corner of piece 1 within x 250..270 and y 235..250.
bool RangeRule(PiecesVariables& v) {
  v.U1 = 250 <= v.XV[1] && v.XV[1] <= 270;
  v.U2 = 235 <= v.YV[1] && v.YV[1] <= 250;
  return v.U1 && v.U2;
}

bool Decide(PiecesVariables& v, const ExerciseSetup& setup) {
  switch (setup.rule) {
    case Rule::kSingle: return Passes(v, setup.slots.tests[0]);
    case Rule::kBands: return BandRule(v);
    case Rule::kOrder: return OrderRule(v);
    case Rule::kRanges: return RangeRule(v);
    default: return SlotRule(v, setup);
  }
}

}  // namespace

bool NearSlot(const PiecesVariables& v, int k, int16_t x0, int16_t y0, int16_t t) {
  return WithinInt(v.XV[k], x0, t) && WithinInt(v.YV[k], y0, t);
}

bool InBand(const PiecesVariables& v, int k, int16_t x1, int16_t x2, int16_t y1, int16_t y2) {
  return x1 <= v.XV[k] && v.XV[k] <= x2 && y1 <= v.YV[k] && v.YV[k] <= y2;
}

Verdict CheckAnswer(PiecesVariables& v, int setup) {
  const ExerciseSetup& s = Setup(setup);
  if (s.rule == Rule::kRowMessages) {
    if (!Passes(v, s.slots.tests[0])) return Verdict::kSecondRowLacks;
    if (!Passes(v, s.slots.tests[1])) return Verdict::kThirdRowLacks;
    return Verdict::kSolved;
  }
  Mark(s.check);
  v.U = Decide(v, s);
  return v.U ? Verdict::kSolved : Verdict::kWrong;
}

}  // namespace exercise::pieces
