#pragma once
// A reader of ".CHR" files written apart from the font maker, to check its output against: the
// header fields, the tables and each character's walk of steps, every read bounded.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace chr_reader {

struct Step {
  int op = 0;  // 0 end, 1 scan, 2 move, 3 draw
  int dx = 0;
  int dy = 0;
};

struct Bounds {
  int moves = 0;
  int draws = 0;
  int left = 0, right = 0, bottom = 0, top = 0;  // over the move and draw points; 0 when none
};

struct Font {
  std::string description;  // up to the 1Ah
  int signature = 0;
  int count = 0;
  int first = 0;
  int strokesOffset = 0;
  int top = 0, baseline = 0, descender = 0;
  std::vector<int> offsets;
  std::vector<int> widths;
  std::vector<uint8_t> strokes;

  // The steps of a character up to, not including, its end step; nothing when its offset or
  // its walk leaves the stroke data.
  std::optional<std::vector<Step>> Walk(int code) const {
    const int index = code - first;
    if (index < 0 || index >= count) return std::nullopt;
    std::vector<Step> steps;
    for (size_t p = size_t(offsets[size_t(index)]); p + 1 < strokes.size(); p += 2) {
      const int b0 = strokes[p], b1 = strokes[p + 1];
      const Step step{(b0 >> 7) * 2 + (b1 >> 7), Seven(b0), Seven(b1)};
      if (step.op == 0) return steps;
      steps.push_back(step);
    }
    return std::nullopt;
  }

  static Bounds Measure(const std::vector<Step>& steps) {
    Bounds b;
    bool any = false;
    for (const Step& s : steps) {
      if (s.op < 2) continue;
      (s.op == 2 ? b.moves : b.draws)++;
      b.left = any ? std::min(b.left, s.dx) : s.dx;
      b.right = any ? std::max(b.right, s.dx) : s.dx;
      b.bottom = any ? std::min(b.bottom, s.dy) : s.dy;
      b.top = any ? std::max(b.top, s.dy) : s.dy;
      any = true;
    }
    return b;
  }

 private:
  static int Seven(int b) { return (b & 0x40) ? (b & 0x7F) - 128 : (b & 0x3F); }
};

inline int Signed8(uint8_t b) { return b < 128 ? b : b - 256; }

// Nothing when the file is shorter than its header and tables.
inline std::optional<Font> Parse(const std::vector<uint8_t>& d) {
  if (d.size() < 144) return std::nullopt;
  Font f;
  for (size_t i = 0; i < 128 && d[i] != 0x1A; ++i) f.description += char(d[i]);
  f.signature = d[128];
  f.count = d[129] | d[130] << 8;
  f.first = d[132];
  f.strokesOffset = d[133] | d[134] << 8;
  f.top = Signed8(d[136]);
  f.baseline = Signed8(d[137]);
  f.descender = Signed8(d[138]);
  const size_t strokesAt = 144 + 3 * size_t(f.count);
  if (strokesAt > d.size()) return std::nullopt;
  for (int i = 0; i < f.count; ++i) {
    f.offsets.push_back(d[144 + 2 * size_t(i)] | d[145 + 2 * size_t(i)] << 8);
    f.widths.push_back(d[144 + 2 * size_t(f.count) + size_t(i)]);
  }
  f.strokes.assign(d.begin() + std::ptrdiff_t(strokesAt), d.end());
  return f;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace chr_reader
