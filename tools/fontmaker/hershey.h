#pragma once
// Glyphs of the Hershey fonts in the ".jhf" form of Debian's hershey-fonts-data: one glyph a
// record of columns 0-4 glyph number, 5-7 vertex count N (the margin pair included), 8-9 the
// left and right margins, then N-1 coordinate pairs, each character minus 'R'; " R" lifts the
// pen. A record longer than its line goes on in the next line. The n-th glyph of a file stands
// for the ASCII character 32 + n.

#include <filesystem>
#include <string_view>
#include <vector>

namespace fontmaker {

// Hershey units: x to the right, y downwards; capitals span y -12..9, the baseline is y 9.
struct Point {
  double x = 0;
  double y = 0;
};
using Polyline = std::vector<Point>;

struct Outline {
  double left = 0;   // margins: the advance runs from left to right
  double right = 0;
  std::vector<Polyline> strokes;
};

inline constexpr double kHersheyBaseline = 9;
inline constexpr int kHersheyFirstChar = 32;

// Throws Error for a record that is cut short, has a vertex count that is not a number or
// characters outside ' '..'~'.
std::vector<Outline> ParseHershey(std::string_view text);
std::vector<Outline> ReadHersheyFile(const std::filesystem::path& path);

// The glyph a file holds for an ASCII character; throws Error when the file has none.
const Outline& HersheyGlyph(const std::vector<Outline>& font, char ascii);

}  // namespace fontmaker
