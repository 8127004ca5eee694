#pragma once
// What the objects that run a program share: names resolved against the frame file's
// directory, the frame stream closed around the child and opened again afterwards, the
// full-screen run in text mode with the player's memory parked (the swap runner), and the run
// in a text window on the graphics screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graph/graph.h"
#include "player/frame/frame_records.h"

namespace player {

// A name of the frame taken relative to the frame file's directory.
std::string ResolveFrameRelative(std::string_view name);
// The frame text's command taken relative to the frame file's directory; an empty command
// stays empty (the command interpreter then runs interactively).
std::string ResolveCommand(std::string_view command);

// After a child the frame stream is opened again as OpenFrameStream opens it. When that fails,
// the frame ends there (the stream stays closed, so nothing more of it is read) with this error
// box: "Не могу открыть " and the name.
void ReportUnopenedFrame(const std::string& name);

struct FullScreenRun {
  bool screenSaved = false;  // false: nothing ran, the palette is back
  bool ran = false;          // the program started (and has ended)
  uint16_t exitCode = 0;     // termination type in the high byte, the code in the low one
  bool frameReopened = false;
  std::string frameName;     // the frame stream's name
  std::string screenFile;
  graph::Palette palette{};
};

// Saves the whole screen to a temporary planar file; leaves graphics mode for the text mode with
// the mouse driver's text-mode state and without the click timer; closes the frame stream; runs
// the command through the swap runner (useShell: through the command interpreter); sets text
// mode 80 x 25 colour; opens the frame stream again at its end; returns to graphics mode with the
// driver's graphics-mode state and the click timer. The screen is still the cleared one.
FullScreenRun RunFullScreen(std::string_view command, bool useShell);

// The palette set and the saved screen put back at the corner of the viewport (none when no
// file was saved); the screen file is deleted.
void RestoreScreen(const graph::Palette& palette, const std::string& screenFile);

// A run inside a text window on the graphics screen, with the player resident, the frame stream
// open and the click timer in place: the viewport set to the whole screen, the screen saved to
// a temporary planar file, the window's rectangle (world corners) cleared within the screen,
// the palette read, and the command, relative to the frame's directory, run with its output in
// the text cells inside that rectangle. The viewport stays the whole screen.
struct TextWindowRun {
  graph::ViewSettings view{};  // the viewport before the run
  std::string screenFile;      // empty when the screen could not be saved
  graph::Palette palette{};
  bool ran = false;            // the program started (and has ended)
  uint16_t exitCode = 0;       // termination type in the high byte, the code in the low one
};
TextWindowRun RunInFrameTextWindow(const WorldRect& window, std::string_view command);

}  // namespace player
