/*
 * Draws plain pictures from the set-up tables and writes input scripts that drag the pieces in
 * them, then runs the program or its probe with both. A Script appends text lines and, beside
 * them, tracks where each piece's corner should be after every drop. Later drags choose their pick
 * points from those corners, so calls must come in the order the program will play them.
 */
#include "tests/support/quz4_fixture.h"

#include <cmath>
#include <stdexcept>

#include "exercises/pieces/setups.h"
#include "tests/support/quz4_solutions.h"
#include "tools/pcx/pcx_writer.h"

namespace quz4_test {
namespace {

using exercise::pieces::ExerciseSetup;
using exercise::pieces::Setup;

constexpr int kScreenWidth = 640, kScreenHeight = 350;

// Both corners are inclusive, and the parts outside the image are clipped.
void Fill(pcx::Image& image, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = std::max(y1, 0); y <= std::min(y2, image.height - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, image.width - 1); ++x)
      image.pixels[size_t(y * image.width + x)] = colour;
}

pcx::Image Plain(int width, int height, uint8_t colour) {
  pcx::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width * height), colour);
  image.palette = pcx::StandardPalette();
  return image;
}

void Write(const testsupport::TempDir& dir, const std::string& name, const pcx::Image& image) {
  const std::vector<uint8_t> bytes = pcx::EncodePcx(image, pcx::Format::kPlanes4);
  testsupport::WriteFile(dir / name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

uint8_t Background(int setup) {
  static constexpr uint8_t kColours[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
  // Set-ups count from 1 and the twelve colours repeat: set-up 12 gets 14 and set-up 13 gets 1
  // again.
  return kColours[size_t(setup - 1) % std::size(kColours)];
}

// Flipping bit 3 pairs 1 with 9 or 12 with 4, so a piece differs from its background.
uint8_t PieceColour(int setup) { return uint8_t(Background(setup) ^ 8); }

namespace {

pcx::Image SetupPicture(int s) {
  const ExerciseSetup& setup = Setup(s);
  pcx::Image image = Plain(kScreenWidth, kScreenHeight, Background(s));
  for (int k = 0; k < setup.N; ++k) {
    const auto [x, y] = setup.start[size_t(k)];
    // The far edge is included, so a piece covers W1 + 1 columns and W2 + 1 rows; a later piece
    // paints over an earlier one.
    Fill(image, x, y, x + setup.W1, y + setup.W2, PieceColour(s));
  }
  return image;
}

std::string SetupPictureName(int s) { return "k" + std::to_string(s) + ".pcx"; }

}  // namespace

void WritePictures(const testsupport::TempDir& dir) {
  for (int s = 1; s <= exercise::pieces::kSetupCount; ++s) Write(dir, SetupPictureName(s), SetupPicture(s));
  Write(dir, "pm.pcx", Plain(kBadgeWidth, kBadgeHeight, kBadgeColour));
  Write(dir, "okey.pcx", Plain(kBadgeWidth, kBadgeHeight, kSuccessColour));
  Write(dir, "nokey.pcx", Plain(kBadgeWidth, kBadgeHeight, kFailureColour));
}

void WritePictureWithGap(const testsupport::TempDir& dir, int setup, int x, int y) {
  pcx::Image image = SetupPicture(setup);
  Fill(image, x, y, x + Setup(setup).W1, y + Setup(setup).W2, 0);
  Write(dir, SetupPictureName(setup), image);
}

Script::Script(int setup)
    : setup_(setup), tolerance_(setup == 22 ? 30.0 : 50.0), rightLimit_(625 - Setup(setup).W1) {
  // The corners must be set before any drag; the pause gives the program time before the first
  // input.
  Restart();
  Wait(300);
}

Script& Script::Restart() {
  const ExerciseSetup& s = Setup(setup_);
  // Only the tracked corners are reset; nothing is added to the script.
  corners_.clear();
  for (int k = 0; k < s.N; ++k) corners_.push_back({s.start[size_t(k)].x, s.start[size_t(k)].y});
  return *this;
}

Script& Script::Solve() {
  for (const Placement& p : Solution(setup_)) Drag(p.piece, p.x, p.y);
  return *this;
}

// Searches growing squares around the corner, each from its top left, for a point that no
// lower-numbered piece takes. With tolerance 50, piece 1 at (80, 100) and piece 2 at (100, 100),
// distance 31 is the first that works, at (131, 69).
Corner Script::PickPoint(int piece) const {
  const auto within = [this](Corner c, Corner p) {
    return std::abs(c.x - p.x) <= tolerance_ && std::abs(c.y - p.y) <= tolerance_;
  };
  const Corner corner = At(piece);
  const int reach = int(tolerance_);
  for (int d = 0; d <= reach; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx) {
        const Corner p{corner.x + dx, corner.y + dy};
        if (p.x < 0 || p.y < 0 || p.x >= kScreenWidth || p.y >= kScreenHeight) continue;
        bool takesLower = false;
        // Higher-numbered pieces are not checked, as only lower ones count as taking the point
        // first.
        for (int j = 1; j < piece; ++j) takesLower = takesLower || within(At(j), p);
        if (!takesLower) return p;
      }
  throw std::logic_error("no point takes piece " + std::to_string(piece) + " alone");
}

Script& Script::Drag(int piece, int x, int y) {
  const Corner p = PickPoint(piece);
  Line("move " + std::to_string(p.x) + " " + std::to_string(p.y)).Wait();
  Line("press left").Wait().Line("release left").Wait();
  Line("move " + std::to_string(x) + " " + std::to_string(y)).Wait();
  Line("press right").Wait().Line("release right").Wait();
  // Records where the piece comes to rest: x stops at the right limit, so with W1 = 40 a drop at
  // 600 is kept as 585. y is kept as given.
  corners_[size_t(piece) - 1] = {std::min(x, rightLimit_), y};
  return *this;
}

Script& Script::PressBoth() { return Line("press right").Wait(30).Line("press left").Wait(); }

Script& Script::GiveUp() {
  // PressBoth leaves both buttons down, so they are released before the right one can be pressed
  // afresh.
  Line("release left").Line("release right").Wait();
  return Line("press right").Wait().Line("release right").Wait();
}

Script& Script::Line(const std::string& line) {
  text_ += line + "\n";
  return *this;
}

Script& Script::Wait(int ms) { return Line("wait " + std::to_string(ms)); }

Outcome RunQuz4(const testsupport::TempDir& dir, const std::vector<std::string>& parameters, const std::string& script,
                std::map<std::string, std::string> env) {
  return testsupport::RunExerciseProgram(testsupport::BinDir() + "/quz4", dir, parameters, script, std::move(env));
}

Outcome RunProbe(const testsupport::TempDir& dir, const std::vector<std::string>& parameters, const std::string& script,
                 std::map<std::string, std::string> env) {
  return testsupport::RunExerciseProbe(EXERCISE_PROBE, "quz4", dir, parameters, script, std::move(env));
}

testsupport::Rgb Shown(int v) { return testsupport::DefaultEgaColour(v == 0 ? 7 : v); }

}  // namespace quz4_test
