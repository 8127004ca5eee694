#pragma once
// The graph area of the plotter screen as the frame left it, kept so that Clear and Load can put
// the background back. It covers the screen rectangle (5, 10)-(630, 295) in whole bytes across,
// as a planar screen file would: pixels 0..631 of rows 10..295, 90 376 bytes of video memory.
// They are kept in host memory, so no file is written for them.

#include <array>
#include <cstdint>
#include <vector>

namespace plotter {

class SavedGraphArea {
 public:
  // Takes the area from the drawing page.
  void Save();
  // Puts it back at its place, relative to the viewport (the plotter keeps the whole screen).
  void Restore() const;

 private:
  // Two images of the graphics library, each below its 64 KB limit.
  std::array<std::vector<uint8_t>, 2> strips_;
};

}  // namespace plotter
