#pragma once
// The pieces exercise (QUZ4): the child drags rectangular pieces cut from a picture into its
// gaps, then presses both mouse buttons to have the arrangement checked. The first parameter
// chooses one of 23 set-ups. The program ends with 75 after the success picture, or with 80 when
// the child gives up after a wrong answer; a left press after a wrong answer builds the set-up
// again from its start.

namespace exercise::pieces {

// The program's body, from its module initialisations to its end.
void PiecesExercise();

}  // namespace exercise::pieces
