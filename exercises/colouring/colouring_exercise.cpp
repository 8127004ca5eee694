#include "exercises/colouring/colouring_exercise.h"

#include <optional>
#include <string>

#include "exercises/colouring/check.h"
#include "exercises/colouring/colouring_variables.h"
#include "exercises/frame/element_images.h"
#include "exercises/frame/frame_start.h"
#include "exercises/frame/outcome.h"
#include "exercises/frame/scanning.h"
#include "exercises/frame/script_position.h"
#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/graph/graph.h"
#include "platform/rtl/random.h"

namespace exercise::colouring {
namespace {

constexpr ExerciseProgram kColouringProgram{.identifier = "QUZ1",
                                            .selectorDefault = "g",
                                            .setsKitDisplayType = true,
                                            .hidesPointerAtStart = true,
                                            .linksSwapRunner = true};

// Where the script's statements begin.
constexpr ScriptPos kStart{3, 4};
constexpr ScriptPos kPen{4, 4};
constexpr ScriptPos kChipTable{6, 4};
constexpr ScriptPos kMushroomPictures{8, 5};
constexpr ScriptPos kButterflyPictures{8, 3};
constexpr ScriptPos kChipShift{11, 4};
constexpr ScriptPos kChipShiftStep{14, 5};
constexpr ScriptPos kCapture{15, 4};
constexpr ScriptPos kCaptureStep{18, 5};
constexpr ScriptPos kPointerHome{19, 4};
constexpr ScriptPos kPointerShown{21, 4};
constexpr ScanPositions kScan{{23, 4}, {25, 5}, {32, 4}, {38, 5}, {34, 8}, {38, 6}};
constexpr ScriptPos kFill{30, 6};
constexpr ScriptPos kSolved{52, 7};
constexpr ScriptPos kWrong{52, 9};
constexpr ScriptPos kGiveUp{55, 8};
constexpr ScriptPos kReread{56, 9};
constexpr ScriptPos kRetry{56, 12};

constexpr int16_t kRight = 2;
constexpr int16_t kLightGrey = 7, kOutline = 8;
// A right press fills only below the palette.
constexpr int16_t kPaletteBottom = 100;
constexpr int16_t kChipSide = 7;  // width and height minus one
constexpr int kUpperBand = 48;

// The chips' corners before they are shifted into place: each group of six is a pair of x
// values written three times, on three rows of y.
constexpr int16_t kChipColumns[8][2] = {{400, 409}, {426, 435}, {452, 462}, {479, 488},
                                        {506, 515}, {533, 542}, {560, 569}, {587, 596}};
constexpr int16_t kUpperRow = 31, kLowerRow = 85, kRowStep = 9;
constexpr int16_t kShiftX = 4, kUpperShiftY = 6, kLowerShiftY = 19;

struct Exercise {
  explicit Exercise(ColouringVariables& variables) : v(variables), f(variables.Frame()) {}
  ColouringVariables& v;
  FrameVariables f;
  ElementImages chips{kChipCount};  // `ChipImages`
};

// The badge's place, and that of the success and failure pictures: none of those for a selector
// other than "g" and "b".
int16_t BadgeY(const ColouringVariables& v) { return v.ZNAME == "g" ? 150 : 280; }
std::optional<int16_t> ResultY(const ColouringVariables& v) {
  if (v.ZNAME == "g" || v.ZNAME == "b") return BadgeY(v);
  return std::nullopt;
}

// `ToggleBoxHighlight`: every row of the box drawn across in XOR, so that twice leaves it as it
// was.
void ToggleBoxHighlight(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
  graph::SetWriteMode(graph::kXorMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(colour);
  for (int y = y1; y <= y2; ++y) graph::Line(x1, y, x2, y);
}

void Start(Exercise& e) {
  ColouringVariables& v = e.v;
  Mark(kStart);
  SelectVariant(v.ZNAME, kColouringProgram.selectorDefault);
  rtl::Randomize();
  v.R = int16_t(rtl::Random(2));
  v.ZVAR = v.R == 0 ? "1" : "2";
  StartGraphics(e.f, kColouringProgram);
  AssignFrameValues(e.f);
  v.N = kChipCount;
  v.E = rtl::ToReal48(10.0);
  FillScreenForXorDrawing(e.f);
  v.W1 = kChipSide;
  v.W2 = kChipSide;
  Mark(kPen);
  graph::SetColor(uint16_t(v.CR));
}

void AssignChipTable(ColouringVariables& v) {
  for (int k = 1; k <= kChipCount; ++k) {
    const bool upper = k <= kUpperBand;
    const int i = upper ? k - 1 : k - kUpperBand - 1;
    v.XV[k] = kChipColumns[i / 6][i % 2];
    v.YV[k] = int16_t((upper ? kUpperRow : kLowerRow) + kRowStep * (i % 6 / 2));
  }
}

// The drawing, the chips shifted into place and captured highlighted, the pointer.
void Build(Exercise& e) {
  ColouringVariables& v = e.v;
  Mark(kChipTable);
  AssignChipTable(v);
  const bool mushroom = v.ZNAME == "g";
  Mark(mushroom ? kMushroomPictures : kButterflyPictures);
  v.W1 = kChipSide;
  v.W2 = kChipSide;
  ShowPicture(e.f, v.ST, mushroom ? std::string("g.pcx") : "b" + v.ZVAR.str() + ".pcx", 0, 0);
  ShowPicture(e.f, v.ST, "pm.pcx", 0, BadgeY(v));
  v.I = 0;
  MouseShow();

  Mark(kChipShift);
  v.I = 1;
  v.W1 = kChipSide;
  v.W2 = kChipSide;
  for (; v.I <= kChipCount; v.I = int16_t(v.I + 1)) {
    Mark(kChipShiftStep);
    v.XV[v.I] = int16_t(v.XV[v.I] - kShiftX);
    v.YV[v.I] = int16_t(v.YV[v.I] - (v.I <= kUpperBand ? kUpperShiftY : kLowerShiftY));
  }

  Mark(kCapture);
  v.I = 1;
  for (; v.I <= kChipCount; v.I = int16_t(v.I + 1)) {
    Mark(kCaptureStep);
    const int16_t x = v.XV[v.I], y = v.YV[v.I];
    ToggleBoxHighlight(x, y, int16_t(x + v.W1), int16_t(y + v.W2), kLightGrey);
    e.chips.Capture(v.I, x, y, v.W1, v.W2);
    ToggleBoxHighlight(x, y, int16_t(x + v.W1), int16_t(y + v.W2), kLightGrey);
    // The chips beyond the ten of these arrays have no element to clear.
    if (Int11::Contains(v.I)) {
      v.XA[v.I] = 0;
      v.YA[v.I] = 0;
    }
  }

  Mark(kPointerHome);
  MouseMoveTo(0, 0);
  Mark(kPointerShown);
  MouseShow();
}

// A right press below the palette floods the area around the pointer, bounded by the outline,
// with the colour under it; on light grey it fills nothing.
void FillUnderPointer(Exercise& e) {
  ColouringVariables& v = e.v;
  if (v.B != kRight || v.Y <= kPaletteBottom) return;
  Mark(kFill);
  MouseHide();
  v.TC = int16_t(graph::GetPixel(v.X, v.Y));
  graph::SetFillStyle(graph::kSolidFill, uint16_t(v.TC));
  if (v.TC != kLightGrey) graph::FloodFill(v.X, v.Y, kOutline);
  MouseShow();
}

void ShowResult(Exercise& e, std::string_view picture) {
  if (const std::optional<int16_t> y = ResultY(e.v)) ShowPicture(e.f, e.v.ST, picture, 0, *y);
}

// The check's outcome: the program ends, or returns for another build.
void Decide(Exercise& e) {
  if (CheckColours(e.v)) {
    Mark(kSolved);
    ShowResult(e, "okey.pcx");
    MouseHide();
    EndSolved();
  }
  Mark(kWrong);
  ShowResult(e, "nokey.pcx");
  RetryOrGiveUp(e.f, kReread, kGiveUp);
  Mark(kRetry);
  e.chips.FreeAll();
  MouseHide();
}

}  // namespace

void ColouringExercise() {
  RunScript<ColouringVariables>(kColouringProgram, [](ColouringVariables& v) {
    Exercise e(v);
    Start(e);
    for (;;) {
      Build(e);
      ScanUntilBothPressed(e.f, ScannedElements<ChipCorners>{v.I, v.N, v.E, v.XV, v.YV, e.chips}, kScan,
                           [&e] { FillUnderPointer(e); });
      Decide(e);
    }
  });
}

}  // namespace exercise::colouring
