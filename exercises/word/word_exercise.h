#pragma once
// The word exercise (QUZ2): twenty letter tiles on the left, a picture of the thing to be named
// and a grid field on the right. The child drags tiles into the field and lays them in reading
// order from the first-letter tile; both buttons follow the chain of tiles and compare its
// letters with the word ("ГНОМ" unless the first parameter gives another). The program ends with
// 75 after the success picture, or with 80 when the child gives up after a wrong answer; a left
// press after a wrong answer builds the screen again.

namespace exercise::word {

// The program's body, from its module initialisations to its end.
void WordExercise();

}  // namespace exercise::word
