#pragma once
// The dots exercise (QUZ3): a picture of numbered dots and, on the left, thirty short segments
// with a small square at each end. The child moves segment ends onto the dots so that the
// segments join the dots in the order of their numbers; both buttons check the arrangement and
// name what is wrong. The first parameter chooses the contour: "1" (the default), "2" or any
// other. The program ends with 75 after the success picture, or with 80 when the child gives up
// after a wrong answer with the right button; a left press after a wrong answer builds the
// screen again.

namespace exercise::dots {

// The program's body, from its module initialisations to its end.
void DotsExercise();

}  // namespace exercise::dots
