#pragma once
// The colouring, word and dots exercises run as programs, headless, in a folder of their own
// with the pictures the build made: input scripts of presses and moves, what a run leaves (exit
// code, screenshots, the speaker's tones, and from the probe the mirror words and the variable
// block), and the screen as the tests read it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/exercise_run.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace quz123_test {

enum class Program { kColouring, kWord, kDots };

// A folder holding every exercise picture.
class ExerciseDir : public testsupport::TempDir {
 public:
  ExerciseDir();
};

using Outcome = testsupport::ExerciseRun;

// The program itself, or the probe, in the folder with these parameters, driven by the script;
// shots go into the folder, tones into its "sound.log".
Outcome RunExercise(Program program, const testsupport::TempDir& dir, const std::vector<std::string>& parameters,
                    const std::string& script, std::map<std::string, std::string> env = {});
Outcome RunProbe(Program program, const testsupport::TempDir& dir, const std::vector<std::string>& parameters,
                 const std::string& script, std::map<std::string, std::string> env = {});

// An input script.
class Script {
 public:
  Script& Line(const std::string& line);
  Script& Wait(int ms = 60);
  Script& Move(int x, int y);
  Script& Press(const char* button) { return Line(std::string("press ") + button); }
  Script& Release(const char* button) { return Line(std::string("release ") + button); }
  Script& Shot(const std::string& name) { return Line("shot " + name); }
  // A press of the button at (x, y), held for holdMs.
  Script& Click(const char* button, int x, int y, int holdMs = 60);
  // Both buttons, the first one first, then let go.
  Script& PressBoth(const char* first);
  Script& ReleaseBoth();
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The speaker's tones of the run: "START HZ MS" lines without their start.
std::string TonesHeard(const testsupport::TempDir& dir);
// The run-time's beep at the end: 1000 Hz for 300 ms.
inline constexpr const char* kBeep = "1000 300\n";

// The screen colour of pixel value v: with SetBkColor(7) value 0 shows light grey.
testsupport::Rgb Shown(int v, bool lightGreyBackground);
// How many pixels of the rectangle show the colour.
int Count(const testsupport::Image& shot, int x1, int y1, int x2, int y2, testsupport::Rgb colour);
// A rectangle of the screen, both corners inclusive.
struct Region {
  int x1 = 0, y1 = 0, x2 = 639, y2 = 349;
};
// How many pixels of the picture file, within the region, do not show at (x, y) of the shot as
// the picture kit puts them there: each in the default EGA colour nearest to its own, shown
// through the palette registers (with SetBkColor(7), value 0 shows light grey).
int PictureMismatches(const testsupport::Image& shot, const std::string& picture, int x, int y,
                      bool lightGreyBackground, Region region = {});

// The decoded pixels of a picture the build made (colour indices under the standard palette).
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
Picture LoadPicture(const std::string& name);

}  // namespace quz123_test
