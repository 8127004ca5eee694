#pragma once
// Files a frame names that cannot be opened — a frame, a font, a picture, a table or its memo, a
// melody, a text file, a child program — are told on the host's standard error, one line each:
// "<frame>: cannot open the <kind> <file>", both as the host paths they name. The screen goes on
// as it does without the file. A line is said once in a showing of a frame (its redraws, its
// map and printing included).

#include <string_view>

namespace player {

// A showing begins: the lines said so far may be said again. `where` is the DOS name of the
// file that names what follows (the frame, or the film for its frames).
void BeginShowing(std::string_view where);

// The file of the DOS name, of the kind ("font", "picture", ...), cannot be opened.
void ReportUnopened(std::string_view kind, std::string_view dosName);

// As ReportUnopened, when a read-only open of the file fails: for an element that also refuses
// files it can open (a font that is no font, a picture of a kind not shown).
void ReportIfUnopenable(std::string_view kind, std::string_view dosName);

}  // namespace player
