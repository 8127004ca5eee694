/*
 * Judges whether the segments laid by the user follow the contour through its numbered dots.
 * CheckDots makes two passes, both built on EndOnDot: one counts ends per dot, the other counts
 * segments between neighbouring numbers. The passes share the script variables I, J and A, so the
 * verdicts on A in the first must be finished before the second resets it. Every fault sets both a
 * finding and SNOVA.
 */
#include "exercises/dots/check.h"

#include <string_view>

#include "exercises/frame/script_position.h"
#include "exercises/frame/tolerance.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace exercise::dots {
namespace {

constexpr ScriptPos kFirstPass{39, 10};
constexpr ScriptPos kDotCount{42, 11};
constexpr ScriptPos kEndOnDot{45, 12};
constexpr ScriptPos kDotVerdict{46, 9};
constexpr ScriptPos kSecondPass{50, 11};
constexpr ScriptPos kInnerDot{55, 12};
constexpr ScriptPos kFirstEndOnDot{60, 14};
constexpr ScriptPos kJoint{62, 15};
constexpr ScriptPos kNextEnd{65, 12};
constexpr ScriptPos kNextDot{58, 11};
constexpr ScriptPos kMixedUp{55, 8};

constexpr uint16_t kMessageColour = 9;
constexpr int kMessageX = 325;

// Sets no colour itself: the message in CheckDots relies on the colour left by CountEndsOnDots.
void WriteMessage(DotsVariables& v, int y, std::string_view utf8) {
  v.ST = pc::Utf8ToCp866(utf8);
  graph::OutTextXY(kMessageX, y, v.ST);
}

// The first pass: each dot but the repeated last should have exactly two ends on it.
void CountEndsOnDots(DotsVariables& v, DotsFindings& found) {
  for (v.I = 1; v.I <= v.KT - 1; v.I = int16_t(v.I + 1)) {
    Mark(kDotCount);
    v.A = 0;
    for (v.J = 1; v.J <= kEndCount; v.J = int16_t(v.J + 1)) {
      Mark(kEndOnDot);
      if (EndOnDot(v, v.J, v.I)) v.A = int16_t(v.A + 1);
    }
    Mark(kDotVerdict);
    graph::SetColor(kMessageColour);
    // A count of 2 passes silently. Each kind of fault has its own row, so different messages do
    // not overwrite one another.
    if (v.A == 0) {
      WriteMessage(v, 300, "Есть очень одинокая точка.");
      found.lonelyDot = true;
      v.SNOVA = true;
    }
    if (v.A == 1) {
      WriteMessage(v, 310, "Контур разорвался.");
      found.openDot = true;
      v.SNOVA = true;
    }
    if (v.A > 2) {
      WriteMessage(v, 320, "Слишком много для одной точки.");
      found.crowdedDot = true;
      v.SNOVA = true;
    }
  }
}

// The second pass: A := the segments from an inner dot to a neighbouring one.
void CountJoints(DotsVariables& v) {
  v.A = 0;
  v.QQQ = 0;
  for (v.I = 2; v.I <= v.KT - 1; v.I = int16_t(v.I + 1)) {
    Mark(kInnerDot);
    // J steps over the odd ends, so J and J + 1 are the two ends of one segment.
    for (v.J = 1; v.J < kEndCount; v.J = int16_t(v.J + 2)) {
      if (EndOnDot(v, v.J, v.I)) {
        Mark(kFirstEndOnDot);
        v.Q1 = EndOnDot(v, v.J + 1, v.I + 1);
        v.Q2 = EndOnDot(v, v.J + 1, v.I - 1);
        v.Q = v.Q1 || v.Q2;
        v.QQQ = int16_t(v.QQQ + 1);
        if (v.Q) {
          Mark(kJoint);
          v.A = int16_t(v.A + 1);
          // Counting goes on when the tables are full, which keeps A right for the comparison with
          // KT - 2.
          if (DotTable::Contains(v.A)) {
            v.KI[v.A] = v.I;
            v.KJ[v.A] = v.J;
          }
        }
      }
      Mark(kNextEnd);
    }
    Mark(kNextDot);
  }
}

}  // namespace

bool EndOnDot(const DotsVariables& v, int k, int i) {
  return WithinReal(v.XT[i], v.XV[k], v.E) && WithinReal(v.YT[i], v.YV[k], v.E);
}

DotsFindings CheckDots(DotsVariables& v) {
  DotsFindings found;
  Mark(kFirstPass);
  v.SNOVA = false;
  CountEndsOnDots(v, found);
  Mark(kSecondPass);
  CountJoints(v);
  // With KT = 15, a contour laid in one direction has 14 segments; the one starting at dot 1 is
  // not counted, which leaves 13 = KT - 2.
  if (v.A < v.KT - 2) {
    Mark(kMixedUp);
    WriteMessage(v, 330, "Перепутаны числа.");
    found.mixedUp = true;
    v.SNOVA = true;
  }
  return found;
}

}  // namespace exercise::dots
