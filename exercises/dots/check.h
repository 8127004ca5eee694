#pragma once
// The check of the dots exercise: the ends on each dot of the contour, then the segments that
// join neighbouring numbers. It writes a message for each kind of fault it finds.

#include "exercises/dots/dots_variables.h"

namespace exercise::dots {

// What the check found; each finding has its message on the screen.
struct DotsFindings {
  bool lonelyDot = false;  // a dot with no end on it: "Есть очень одинокая точка."
  bool openDot = false;    // a dot with one end on it: "Контур разорвался."
  bool crowdedDot = false; // a dot with more than two: "Слишком много для одной точки."
  bool mixedUp = false;    // fewer than KT - 2 joints: "Перепутаны числа."

  bool Solved() const { return !lonelyDot && !openDot && !crowdedDot && !mixedUp; }
};

// End k lies on dot i: within E of it in both axes, compared as reals.
bool EndOnDot(const DotsVariables& v, int k, int i);

// The first pass counts the ends on every dot 1..KT - 1 (A), writing the message of a count of
// 0, 1 or more than 2 in colour 9. The second counts the joints (A again): segments whose first
// end lies on an inner dot 2..KT - 1 and whose second end on the next or the previous dot; the
// first 20 are recorded in KI and KJ. Fewer than KT - 2 joints writes the fourth message.
// SNOVA := a fault was found. Writes the script positions of its statements.
DotsFindings CheckDots(DotsVariables& v);

}  // namespace exercise::dots
