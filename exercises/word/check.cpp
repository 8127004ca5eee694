#include "exercises/word/check.h"

#include "exercises/frame/script_position.h"
#include "exercises/frame/tolerance.h"
#include "platform/rtl/real48.h"

namespace exercise::word {
namespace {

constexpr ScriptPos kFirstLetter{46, 8};
constexpr ScriptPos kFirstRadius{48, 8};
constexpr ScriptPos kFirstCandidate{50, 8};
constexpr ScriptPos kSkipOwnTile{53, 9};
constexpr ScriptPos kTaken{58, 10};
constexpr ScriptPos kNextCandidate{58, 6};
constexpr ScriptPos kWiderRadius{62, 7};

constexpr double kRadiusStep = 3.0;

bool InField(const WordVariables& v, int k) { return v.XV[k] >= kFieldLeft && v.YV[k] >= kFieldTop; }

// The sum of the x and y distances of the corners: each difference formed in 16 bits, the sum
// in 32, so that it cannot wrap round to something near.
int32_t Apart(const WordVariables& v, int i, int j) { return Distance16(v.YV[i], v.YV[j]) + Distance16(v.XV[i], v.XV[j]); }

// The tile the chain goes on to from tile I within R: J, or false when there is none.
bool FindCandidate(WordVariables& v) {
  Mark(kFirstCandidate);
  v.J = 1;
  for (;;) {
    if (v.J == v.I) {
      Mark(kSkipOwnTile);
      v.J = int16_t(v.J + 1);
      if (v.J > kTileCount) return false;
    }
    if (InField(v, v.J) && double(Apart(v, v.I, v.J)) <= rtl::ToDouble(v.R)) return true;
    Mark(kNextCandidate);
    v.J = int16_t(v.J + 1);
    if (v.J > kTileCount) return false;
  }
}

}  // namespace

WordVerdict FollowWord(WordVariables& v) {
  Mark(kFirstLetter);
  v.ST = v.ZWORD.view().substr(0, 1);
  v.I = 1;
  v.K = 1;
  for (;;) {
    Mark(kFirstRadius);
    v.R = rtl::ToReal48(1.0);
    while (!FindCandidate(v)) {
      Mark(kWiderRadius);
      v.R = rtl::ToReal48(rtl::ToDouble(v.R) + kRadiusStep);
      if (!(double(v.EZ) > rtl::ToDouble(v.R))) return WordVerdict::kBroken;
    }
    Mark(kTaken);
    v.XV[v.I] = 0;
    v.YV[v.I] = 0;
    v.ST += std::string_view(&v.AV[v.J], 1);
    v.K = int16_t(v.K + 1);
    v.I = v.J;
    if (v.K == v.LK) return v.ST == v.ZWORD ? WordVerdict::kRight : WordVerdict::kWrong;
  }
}

}  // namespace exercise::word
