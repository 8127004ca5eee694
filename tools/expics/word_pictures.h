#pragma once
// The pictures of the word exercise, shown above its construction field: "gnom6.pcx", a gnome
// for its own word, and "mag3.pcx", a wizard for any other word.

#include "tools/expics/canvas.h"

namespace expics {

Canvas GnomePicture();
Canvas WizardPicture();

}  // namespace expics
