#pragma once
// The `text "STRING" X Y` line: a whole string in the current stroked font, written as one
// character record per glyph, each placed where the font's own widths put it. The current font
// and text height are those of the last `font` and `text-height` lines before it (the player's
// start values, trip.chr and 20, before any).

#include <optional>
#include <string>
#include <vector>

#include "tools/frameasm/byte_writer.h"
#include "tools/frameasm/operands.h"

namespace frameasm {

// What the placing of glyphs takes from a ".CHR" file.
struct FontMetrics {
  int first = 0;                // the code of the first glyph
  std::vector<uint8_t> widths;  // the advance of each glyph from first on, in font units
  int top = 0, descender = 0;   // from the baseline: the top of a capital, the lowest descender
};

// Nothing when the bytes are no stroked font.
std::optional<FontMetrics> ReadFontMetrics(const std::vector<uint8_t>& chr);

class StrokedText {
 public:
  explicit StrokedText(std::vector<std::string> font_folders) : folders_(std::move(font_folders)) {}

  // The font name (CP866) of a `font` line, the height of a `text-height` line.
  void SetFont(std::string name) { font_ = std::move(name); }
  void SetHeight(double height) { height_ = height; }

  // Reads the operands of a `text` line and writes its character records.
  void Write(Operands& in, ByteWriter& out);

 private:
  const FontMetrics& Metrics(const Operands& in);

  std::vector<std::string> folders_;
  std::string font_ = "trip.chr";
  double height_ = 20;
  std::string loaded_;  // the font whose metrics are kept
  FontMetrics metrics_;
};

}  // namespace frameasm
