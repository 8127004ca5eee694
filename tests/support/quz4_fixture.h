#pragma once
// The pieces exercise run as a program: simple pictures for its set-ups, input scripts of drags
// worked out from the set-up tables, and what a run leaves (exit code, screenshots, and from the
// probe the mirror words and the variable block).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/exercise_run.h"
#include "tests/support/png_image.h"
#include "tests/support/temp_dir.h"

namespace quz4_test {

// The colours of the test pictures: set-up s on its background, its pieces in the background's
// colour with bit 3 flipped; the badge, success and failure pictures 40 x 30 in one colour each.
uint8_t Background(int setup);
uint8_t PieceColour(int setup);
constexpr uint8_t kBadgeColour = 15, kSuccessColour = 10, kFailureColour = 12;
constexpr int kBadgeWidth = 40, kBadgeHeight = 30;

// "k1.pcx" .. "k23.pcx", "pm.pcx", "okey.pcx" and "nokey.pcx" in the folder.
void WritePictures(const testsupport::TempDir& dir);
// Set-up s's picture again, with a piece-sized gap of colour 0 (black in the file) at (x, y).
void WritePictureWithGap(const testsupport::TempDir& dir, int setup, int x, int y);

struct Corner {
  int x = 0, y = 0;
  friend bool operator==(const Corner&, const Corner&) = default;
};

// An input script for one set-up. Drags press at a point that takes the piece (within the pick
// tolerance of its corner and not of a lower-numbered piece's), let the button go, move the
// pointer to the corner wanted and drop there with the right button; the script keeps track of
// where every corner is.
class Script {
 public:
  explicit Script(int setup);
  Script& Drag(int piece, int x, int y);
  // Every drag of a worked answer.
  Script& Solve();
  // After a retry: every piece back at its start corner.
  Script& Restart();
  // Both buttons pressed, right first, so that the left press alone takes nothing.
  Script& PressBoth();
  // Both buttons let go, then the right one alone: after a wrong answer, giving up.
  Script& GiveUp();
  Script& Line(const std::string& line);
  Script& Wait(int ms = 60);
  Script& Shot(const std::string& name) { return Line("shot " + name); }
  const std::vector<Corner>& Corners() const { return corners_; }
  // Piece k's corner, from 1.
  Corner At(int k) const { return corners_[size_t(k) - 1]; }
  const std::string& Text() const { return text_; }

 private:
  Corner PickPoint(int piece) const;

  int setup_;
  double tolerance_;
  int rightLimit_;
  std::vector<Corner> corners_;
  std::string text_;
};

using Outcome = testsupport::ExerciseRun;

// QUZ4 itself, or the probe, in the folder with these parameters, driven by the script; shots go
// into the folder.
Outcome RunQuz4(const testsupport::TempDir& dir, const std::vector<std::string>& parameters, const std::string& script,
                std::map<std::string, std::string> env = {});
Outcome RunProbe(const testsupport::TempDir& dir, const std::vector<std::string>& parameters, const std::string& script,
                 std::map<std::string, std::string> env = {});

// The screen colour of pixel value v: the background is 7, so value 0 shows light grey.
testsupport::Rgb Shown(int v);

// The offsets of the block's variables the tests read.
constexpr size_t kOffsetK = 34, kOffsetXA = 64, kOffsetL1 = 108, kOffsetN = 16, kOffsetXV = 1218, kOffsetYV = 1264;
constexpr size_t kBlockSize = 1310;

}  // namespace quz4_test
