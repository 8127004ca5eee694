#pragma once
// The files a frame names in the fuzz targets of the show, made by the project's fixture tools:
// every stroked font made at build time, a picture "P.PCX", a table "T.DBF" with its memo file,
// a text "T.TXT" and a melody "M.MEL". A frame's dictionary knows these names.

#include <string>

namespace fuzz {

void PutShowFixtures();

// A melody file of a few notes, a tempo, a style and a free tone.
std::string SmallMelody();

}  // namespace fuzz
