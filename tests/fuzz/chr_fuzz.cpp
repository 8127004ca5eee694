// A ".CHR" font file through the stroked-font renderer, as frames, the plotter and the dialogs use
// it: loaded, every character drawn and measured at three scales, angles and justifications in a
// clipped viewport of the EGA screen, then freed.
//
// Besides the machine's invariants (fuzz_machine.h): no stroke lands outside the viewport or on
// the hidden page, a font that loads has the file's name, and freeing it gives back every byte of
// the heap.

#include <string>

#include "platform/graph/graph.h"
#include "tests/fuzz/ega_checks.h"
#include "tests/fuzz/fuzz_machine.h"
#include "tests/fuzz/show_start.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace {

constexpr char kFontName[] = "F.CHR";
constexpr fuzz::PixelRect kViewport{120, 80, 519, 269};

struct Setting {
  double scale;
  int16_t angle;
  uint8_t horiz, vert;
};
constexpr Setting kSettings[] = {{1.0, 0, graph::kLeftText, graph::kTopText},
                                 {2.5, 90, graph::kCentreText, graph::kCentreText},
                                 {0.3, 0, graph::kRightText, graph::kBottomText}};

void PutFont(fuzz::Input input) { fuzz::Folder::Put(kFontName, fuzz::Text(input)); }

std::string Characters(int first, int count) {
  std::string s;
  for (int c = first; c < first + count; ++c) s += char(c);
  return s;
}

void DrawEverything() {
  const int height = kViewport.y2 - kViewport.y1;
  for (const Setting& s : kSettings) {
    toolkit::SetTextScale(rtl::ToReal48(s.scale), rtl::ToReal48(s.scale));
    toolkit::SetTextAngle(s.angle);
    toolkit::SetStrokeJustify(s.horiz, s.vert);
    for (int first = 0; first < 256; first += 64) {
      const std::string text = Characters(first, 64);
      toolkit::StrokeOutTextXY(int16_t(first), int16_t(height / 2), text);
      toolkit::StrokeTextWidth(text);
      toolkit::StrokeTextHeight(text);
    }
    toolkit::CapitalHeight();
  }
}

void DrawFont(fuzz::Input) {
  const fuzz::Planes before = fuzz::TakePlanes();
  toolkit::LoadStrokeFont(kFontName);
  fuzz::Check(toolkit::CurrentFontName.empty() || toolkit::CurrentFontName == kFontName,
              "the font loaded under another name");
  fuzz::Check(toolkit::StrokeTextWidth("") == 0, "an empty text has a width");
  graph::SetColor(15);
  graph::SetViewPort(kViewport.x1, kViewport.y1, kViewport.x2, kViewport.y2, true);
  DrawEverything();
  graph::SetViewPort(0, 0, graph::kMaxX, graph::kMaxY, true);
  fuzz::CheckDrawnInside(before, 0, kViewport, "a stroke left the viewport");
  fuzz::CheckDrawnInside(before, 1, fuzz::kNoPixels, "a stroke reached the hidden page");
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = fuzz::StartShow,
                             .start = fuzz::StartInput,
                             .put = PutFont,
                             .run = DrawFont,
                             .finish = fuzz::FinishInput});
}
