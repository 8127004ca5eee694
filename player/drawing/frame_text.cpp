/*
 * Fits stroked text to a wanted height by measuring first and scaling after. Both scaling routines
 * divide the wanted height by that of a capital A at scale 1.0. The toolkit's two text scales are
 * shared state, and the last values set stay in force. A text file is read twice, to measure and
 * then to draw.
 */
#include "player/drawing/frame_text.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/text_file.h"
#include "player/drawing/drawing_state.h"
#include "player/show/show_paths.h"
#include "player/show/unopened_files.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

using toolkit::AsReal48;

const double kLineSpacing = AsReal48(1.4);  // line heights from one baseline to the next
const double kGapShare = AsReal48(0.4);     // the gap between two lines
const rtl::Real48 kOne = rtl::ToReal48(1.0);

// The built-in font has one size: scaling does not make it narrower.
bool Scalable() { return toolkit::CurrentFontName != toolkit::kBuiltInFontName; }

void SetBothScales(double scale) {
  const rtl::Real48 r = rtl::ToReal48Saturating(scale);
  toolkit::SetTextScale(r, r);
}

// The height of "A" at scale 1.0; with none the scales go back to what they were.
std::optional<int16_t> NaturalCapitalHeight() {
  // Success leaves the scales at 1.0, so the caller has to set its own before drawing.
  const rtl::Real48 x = toolkit::TextXScale, y = toolkit::TextYScale;
  toolkit::SetTextScale(kOne, kOne);
  const std::optional<int16_t> h = toolkit::CapitalHeight();
  if (!h) toolkit::SetTextScale(x, y);
  return h;
}

// Every line of the text file, in order; false when it cannot be opened.
bool ForEachLine(std::string_view name, const std::function<void(const std::string&)>& take) {
  // Reading the result clears it, so the check after Reset sees this file's outcome and not an
  // earlier error.
  rtl::IOResult();
  rtl::TextFile file;
  rtl::Assign(file, name);
  rtl::Reset(file);
  if (rtl::IOResult() != 0) return false;
  std::string line;
  while (!rtl::Eof(file)) {
    rtl::ReadLn(file, line);
    take(line);
  }
  rtl::Close(file);
  rtl::IOResult();
  return true;
}

bool NamesBuiltInFont(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return upper == toolkit::kBuiltInFontName || upper + ".CHR" == toolkit::kBuiltInFontName;
}

}  // namespace

std::string FrameFontName(std::string_view directory, std::string_view name) {
  return NamesBuiltInFont(name) ? std::string(name) : ResolveRelativePath(directory, name);
}

bool ResetTextScale() {
  toolkit::LoadStrokeFont(FontName);
  const std::optional<int16_t> h = NaturalCapitalHeight();
  if (!h) return false;
  SetBothScales(AsReal48(AsReal48(rtl::ToDouble(TextScale) / *h) * rtl::ToDouble(toolkit::ViewState.Scale)));
  return true;
}

void ShowTextFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view name) {
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kBottomText);
  int count = 0;
  std::string widest;
  int16_t widestWidth = 0;
  const bool opened = ForEachLine(name, [&](const std::string& line) {
    const int16_t width = toolkit::StrokeTextWidth(line);
    // The first line is taken whatever its width; of equally wide lines the earlier one stays.
    if (count++ == 0 || width > widestWidth) widest = line, widestWidth = width;
  });
  if (!opened) return ReportUnopened("text file", name);
  const std::optional<int16_t> capital = NaturalCapitalHeight();
  if (!capital) return;

  // A gap is 0.4 of a line: 3 lines need 3 + 0.4 * 2 = 3.8 heights, so 190 pixels give about 50 to
  // a line, and a capital of 25 gives about scale 2.
  const double lines = AsReal48(count + AsReal48(kGapShare * (count - 1)));
  const double lineHeight = AsReal48((std::abs(y1 - y2) + 1) / lines);
  double scale = AsReal48(lineHeight / *capital);
  SetBothScales(scale);
  const int room = std::abs(x2 - x1);
  // Widths are whole pixels, so one proportional shrink may not be enough and the line is measured
  // again: width 400 in a room of 300 takes scale 2 to 1.5. The built-in font stays out, as its
  // width would not fall and the loop would not end.
  for (int16_t width; Scalable() && (width = toolkit::StrokeTextWidth(widest)) > room;) {
    scale = AsReal48(AsReal48(scale * room) / width);
    SetBothScales(scale);
  }

  const int16_t h = toolkit::StrokeTextHeight("A");
  const int16_t step = int16_t(rtl::TruncSaturating(AsReal48(h * kLineSpacing)));
  int16_t y = int16_t(y1 + h + 1);
  ForEachLine(name, [&](const std::string& line) {
    toolkit::StrokeOutTextXY(x1, y, line);
    y = int16_t(y + step);
  });
}

}  // namespace player
