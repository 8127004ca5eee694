#pragma once
// The library's settings (one set per program) and what every entry does first.

#include <array>
#include <cstdint>

#include "platform/graph/graph.h"
#include "platform/graph/surface.h"
#include "platform/pc/state/ega_state.h"

namespace graph {

// A rectangle of absolute screen pixels, bounds included.
struct Clip {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Settings {
  uint16_t activePage;
  ViewSettings view;
  int x, y;  // current position, relative to the viewport
  uint8_t colour;
  uint8_t background;
  uint8_t zeroColour;  // the EGA colour palette entry 0 has of its own (shown for background 0)
  uint16_t writeMode;
  LineSettings line;
  FillSettings fill;
  std::array<uint8_t, 8> userPattern;
  TextSettings text;
  int16_t result;
};

extern Settings gSettings;
inline Settings& S() { return gSettings; }
// The settings as a mode set leaves them (the palette is the BIOS's business).
void ResetSettings();
// Keeps a failure for GraphResult.
void Fail(int16_t code);

pc::EgaState& Ega();
// Every entry of the library is a poll point: the first thing each one does.
void Enter();

// Drawing on the active page: the entry's poll point first; the picture's generation moves on
// once when the operation is done.
class Drawing {
 public:
  Drawing();
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  Surface& Page() { return page_; }
  // Where the settings let the operation draw: the viewport when clipping, else the screen.
  const Clip& Area() const { return area_; }

 private:
  Surface page_;
  Clip area_;
};

// The current fill over pixels x1..x2 (on the screen) of row y: where its pattern has a bit set
// the fill colour, elsewhere the background.
void FillSpan(Surface& page, int y, int x1, int x2);

// Viewport-relative coordinates to absolute ones.
inline int AbsX(int x) { return S().view.x1 + x; }
inline int AbsY(int y) { return S().view.y1 + y; }

}  // namespace graph
