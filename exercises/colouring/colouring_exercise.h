#pragma once
// The colouring exercise (QUZ1): a drawing of light grey areas outlined in dark grey, and a
// palette of colour chips above it. The child drags a chip onto an area with the left button and
// floods the area with the chip's colour by a right press on it; both buttons check the colours
// at fixed test points. The first parameter "g" (the default) chooses the mushroom, anything
// else one of the two butterflies at random. The program ends with 75 after the success picture,
// or with 80 when the child gives up after a wrong answer; a left press after a wrong answer
// builds the screen again.

namespace exercise::colouring {

// The program's body, from its module initialisations to its end.
void ColouringExercise();

}  // namespace exercise::colouring
