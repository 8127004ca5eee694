#include "exercises/dots/dots_exercise.h"

#include "exercises/dots/check.h"
#include "exercises/dots/contours.h"
#include "exercises/dots/dots_variables.h"
#include "exercises/frame/element_images.h"
#include "exercises/frame/frame_start.h"
#include "exercises/frame/outcome.h"
#include "exercises/frame/script_position.h"
#include "exercises/frame/tolerance.h"
#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/graph/graph.h"

namespace exercise::dots {
namespace {

constexpr ExerciseProgram kDotsProgram{.identifier = "QUZ3", .selectorDefault = "1", .linksSwapRunner = true};

// Where the script's statements begin.
constexpr ScriptPos kStart{3, 6};
constexpr ScriptPos kEndCorners{5, 6};
constexpr ScriptPos kPictures{6, 6};
constexpr ScriptPos kSegmentsFirst{7, 6};
constexpr ScriptPos kSegment{10, 7};
constexpr ScriptPos kPointer{15, 6};
constexpr ScriptPos kWait{18, 6};
constexpr ScriptPos kScanFirst{20, 7};
constexpr ScriptPos kScanNext{27, 6};
constexpr ScriptPos kDrag{29, 10};
constexpr ScriptPos kDrop{31, 11};
constexpr ScriptPos kScanWrap{33, 7};
constexpr ScriptPos kFailure{58, 7};
constexpr ScriptPos kSuccess{58, 9};
constexpr ScriptPos kGiveUp{61, 8};
constexpr ScriptPos kReread{62, 3};
constexpr ScriptPos kRetry{62, 7};

constexpr int16_t kLeft = 1, kRight = 2, kBoth = 3;
constexpr int16_t kEndSide = 3;  // the image's width and height minus one
constexpr int16_t kBadgeX = 5, kBadgeY = 280;

struct Exercise {
  explicit Exercise(DotsVariables& variables) : v(variables), f(variables.Frame()) {}
  DotsVariables& v;
  FrameVariables f;
  ElementImages ends{kEndCount};  // `EndImages`
};

// The first end of end k's segment, and the second.
int FirstEnd(int k) { return k % 2 == 1 ? k : k - 1; }

// The segment of end k as a line between its two corners, in the write mode and colour in force.
void DrawSegmentLine(const DotsVariables& v, int k) {
  const int a = FirstEnd(k), b = a + 1;
  graph::Line(v.XV[a], v.YV[a], v.XV[b], v.YV[b]);
}

// A 3 x 3 square by its four sides, from the corner round and back; in XOR each corner is drawn
// twice.
void DrawEndSquare(const DotsVariables& v, int k) {
  const int x = v.XV[k], y = v.YV[k];
  graph::Line(x, y, x + 2, y);
  graph::Line(x + 2, y, x + 2, y + 2);
  graph::Line(x + 2, y + 2, x, y + 2);
  graph::Line(x, y + 2, x, y);
}

void Start(Exercise& e) {
  DotsVariables& v = e.v;
  Mark(kStart);
  SelectVariant(v.ZVAR, kDotsProgram.selectorDefault);
  StartGraphics(e.f, kDotsProgram);
  AssignFrameValues(e.f);
  v.N = kEndCount;
  v.E = rtl::ToReal48(10.0);
  v.EZ = 10;
  SetXorDrawing(e.f);
}

// The picture, the segments drawn and their ends captured, the contour and the pointer.
void Build(Exercise& e) {
  DotsVariables& v = e.v;
  Mark(kEndCorners);
  AssignEndCorners(v);
  Mark(kPictures);
  ShowPicture(e.f, v.ST, "c" + v.ZVAR.str() + ".pcx", 0, 0);
  ShowPicture(e.f, v.ST, "pm.pcx", kBadgeX, kBadgeY);

  Mark(kSegmentsFirst);
  v.I = 1;
  while (v.I != kEndCount + 1) {
    Mark(kSegment);
    const int first = v.I, second = v.I + 1;
    DrawEndSquare(v, first);
    DrawEndSquare(v, second);
    for (int k : {first, second}) e.ends.Capture(k, v.XV[k], v.YV[k], kEndSide, kEndSide);
    graph::SetColor(uint16_t(v.CL));
    DrawSegmentLine(v, first);
    v.I = int16_t(v.I + 2);
  }

  AssignContour(v);
  Mark(kPointer);
  MouseMoveTo(0, 0);
  MouseShow();
}

// End I follows the pointer, button or not, its segment stretching with it, until the right
// button alone is pressed.
void DragEnd(Exercise& e) {
  DotsVariables& v = e.v;
  do {
    Mark(kDrag);
    MouseHide();
    graph::SetColor(uint16_t(v.CL));
    DrawSegmentLine(v, v.I);
    e.ends.Move(v.I, v.XV[v.I], v.YV[v.I], v.X, v.Y);
    DrawSegmentLine(v, v.I);
    MouseShow();
    MouseRead(v.B, v.X, v.Y);
  } while (v.B != kRight);
  Mark(kDrop);
}

// After a left press, the ends are tested one after the other, each against a reading of its
// own, until a left press takes one; both buttons are not looked at meanwhile.
void ScanUntilTaken(Exercise& e) {
  DotsVariables& v = e.v;
  Mark(kScanFirst);
  v.I = 1;
  while (!(v.B == kLeft && WithinInt(v.XV[v.I], v.X, v.EZ) && WithinInt(v.YV[v.I], v.Y, v.EZ))) {
    Mark(kScanNext);
    v.I = int16_t(v.I + 1);
    MouseRead(v.B, v.X, v.Y);
    if (v.I == kEndCount + 1) {
      Mark(kScanWrap);
      v.I = 1;
    }
  }
}

// Waits, takes and drags ends until both buttons are pressed while no end is held.
void PlayUntilCheck(Exercise& e) {
  DotsVariables& v = e.v;
  for (;;) {
    Mark(kWait);
    MouseRead(v.B, v.X, v.Y);
    if (v.B == kBoth) return;
    if (v.B != kLeft) continue;
    ScanUntilTaken(e);
    DragEnd(e);
  }
}

// The check's outcome: the program ends, or returns for another build.
void Decide(Exercise& e) {
  if (CheckDots(e.v).Solved()) {
    Mark(kSuccess);
    ShowPicture(e.f, e.v.ST, "okey.pcx", kBadgeX, kBadgeY);
    MouseHide();
    EndSolved();
  }
  Mark(kFailure);
  ShowPicture(e.f, e.v.ST, "nokey.pcx", kBadgeX, kBadgeY);
  RetryOrGiveUp(e.f, kReread, kGiveUp, DecisionRule::kRightPress);
  Mark(kRetry);
  e.ends.FreeAll();
  MouseHide();
}

}  // namespace

void DotsExercise() {
  RunScript<DotsVariables>(kDotsProgram, [](DotsVariables& v) {
    Exercise e(v);
    Start(e);
    for (;;) {
      Build(e);
      PlayUntilCheck(e);
      Decide(e);
    }
  });
}

}  // namespace exercise::dots
