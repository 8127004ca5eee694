#pragma once
// The three contours of the dots exercise and the segments' start corners.

#include "exercises/dots/dots_variables.h"

namespace exercise::dots {

// KT and the dots XT[1..KT], YT[1..KT] of the contour ZVAR chooses: "1" 14 dots, "2" 11, any
// other value 19, each table repeating its first dot at the end. Writes the script position of
// the statement that assigns it.
void AssignContour(DotsVariables& v);

// Ends 1 to 30 at x 20 (odd) and 50 (even), ends 31 to 60 at x 70 and 100; segment s at
// y = 15 s in the first column and 15 (s - 15) in the second.
void AssignEndCorners(DotsVariables& v);

}  // namespace exercise::dots
