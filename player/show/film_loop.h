#pragma once
// The film loop: walks the film's records and shows each named frame, letting the go-to stack
// put other frames in between. Showing a frame means opening its file, reading its header,
// running the interpreter and then the control loop until a command leaves the frame.

#include <cstdint>
#include <string_view>

#include "platform/rtl/files.h"
#include "platform/rtl/pstring.h"

namespace player {

// A film record: the name of one frame file, a string of capacity 64 (65 bytes).
using FilmRecord = rtl::PString<64>;
static_assert(sizeof(FilmRecord) == 65);

extern rtl::TypedFile<FilmRecord> FilmFile;
// The go-to stack's index of the frame on the screen when it was taken from the stack; -1 for a
// frame of the film.
extern int16_t StackedFrameIndex;

// Plays the film from record startFrame (taken unsigned; at or beyond the number of records, the
// first). False when the film cannot be opened: "Не могу открыть " and the name are then written
// on standard output and nothing is shown.
bool PlayFilm(std::string_view filmName, int16_t startFrame);

// The windows of a show: the mouse on the whole screen, the frame window above the status bar,
// the show cursor's window the whole screen but its top row and left column.
void SetShowWindows();

// Positions the film at its end: the show ends when the frame on the screen is left.
void PositionFilmAtEnd();

// The missing-frame dialog: true to go on ("Продолжить", Enter), false to end the show
// ("Выйти", Esc); the key that ends it is left in FrameCommand.
bool AskContinue(std::string_view message);

}  // namespace player
