#pragma once
// What a reader left on the EGA's two pages, against what was there before it: the pixels it
// changed outside the rectangle it may draw in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

// Both pages of the four planes as they are now.
struct Planes {
  std::vector<uint8_t> bytes[4];
};
Planes TakePlanes();

struct PixelRect {
  int x1, y1, x2, y2;  // inclusive; x1 > x2 for none
};
inline constexpr PixelRect kNoPixels{1, 0, 0, 0};

// "x, y" of the first pixel of the page (0 or 1) that differs from `before` outside the rectangle.
std::optional<std::string> ChangedOutside(const Planes& before, int page, const PixelRect& allowed);

// Fails the input when a pixel outside the rectangle changed.
void CheckDrawnInside(const Planes& before, int page, const PixelRect& allowed, const char* what);

}  // namespace fuzz
