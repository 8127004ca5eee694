#include "exercises/pieces/pieces_exercise.h"

#include <string>
#include <string_view>

#include "exercises/frame/element_images.h"
#include "exercises/frame/frame_start.h"
#include "exercises/frame/outcome.h"
#include "exercises/frame/script_position.h"
#include "exercises/frame/tolerance.h"
#include "exercises/pieces/check.h"
#include "exercises/pieces/pieces_variables.h"
#include "exercises/pieces/setups.h"
#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace exercise::pieces {
namespace {

constexpr ExerciseProgram kPiecesProgram{
    .identifier = "QUZ4", .selectorDefault = "1", .setsKitDisplayType = true, .preparesTextWindow = true};

// Where the script's statements begin.
constexpr ScriptPos kStart{3, 5};
constexpr ScriptPos kPanel{5, 5};
constexpr ScriptPos kCaptureFirst{20, 5};
constexpr ScriptPos kCapture{23, 6};
constexpr ScriptPos kBadge{26, 5};
constexpr ScriptPos kPointer{28, 5};
constexpr ScriptPos kWait{31, 5};
constexpr ScriptPos kPickFirst{33, 6};
constexpr ScriptPos kPickNext{37, 5};
constexpr ScriptPos kNothingTaken{40, 6};
constexpr ScriptPos kDrag{40, 9};
constexpr ScriptPos kDrop{42, 12};
constexpr ScriptPos kDropRelease{43, 12};
constexpr ScriptPos kSecondRowMessage{56, 8};
constexpr ScriptPos kThirdRowMessage{56, 9};
constexpr ScriptPos kWellDoneMessage{56, 14};
constexpr ScriptPos kFailureAfterSecondRow{60, 8};
constexpr ScriptPos kFailure{61, 9};
constexpr ScriptPos kSuccess{62, 14};
constexpr ScriptPos kReleaseWait{63, 8};
constexpr ScriptPos kReread{67, 8};
constexpr ScriptPos kRetry{67, 12};
constexpr ScriptPos kGiveUp{69, 6};

constexpr int16_t kLeft = 1, kRight = 2, kBoth = 3;
constexpr int kMessageY = 330;
// A held piece's corner stays at or left of 630 - W1 - 5.
constexpr int16_t kRightLimit = 630, kRightMargin = 5;

struct Exercise {
  explicit Exercise(PiecesVariables& variables) : v(variables), f(variables.Frame()) {}
  PiecesVariables& v;
  FrameVariables f;
  ElementImages pieces{kMostPieces};  // `PieceImages`
};

// PTH + the name, as the script joins them.
std::string Named(const Exercise& e, std::string_view name) { return e.v.PTH.str() + std::string(name); }

void Start(Exercise& e) {
  PiecesVariables& v = e.v;
  Mark(kStart);
  SelectVariant(v.V, kPiecesProgram.selectorDefault);
  v.PTH = "";
  StartGraphics(e.f, kPiecesProgram);
  AssignFrameValues(e.f);
  v.E = rtl::ToReal48(v.V == "22" ? 30.0 : 50.0);
  SetXorDrawing(e.f);
}

// `BuildExerciseScreen`: the panel, the set-up and its picture, the pieces cut from it at their
// start corners, the badge and the pointer.
void Build(Exercise& e) {
  PiecesVariables& v = e.v;
  Mark(kPanel);
  graph::SetColor(uint16_t(v.CR));
  graph::SetFillStyle(graph::kSolidFill, uint16_t(v.CZ));
  graph::Bar(340, 1, 639, 50);
  graph::SetColor(uint16_t(v.CR));
  graph::Bar(342, 3, 637, 48);
  graph::SetColor(uint16_t(v.CB));

  const ExerciseSetup& setup = Setup(SetupNumber(v.V));
  Mark(setup.assignment);
  AssignSetup(v, setup);
  ShowPicture(e.f, v.ST, Named(e, setup.picture), 0, 0);

  Mark(kCaptureFirst);
  v.I = 1;
  while (v.I != v.N + 1) {
    Mark(kCapture);
    graph::SetColor(uint16_t(v.CT));
    e.pieces.Capture(v.I, v.XV[v.I], v.YV[v.I], v.W1, v.W2);
    graph::SetColor(uint16_t(v.CL));
    // The pieces beyond the ten of these arrays have no element to clear.
    if (Int11::Contains(v.I)) {
      v.XA[v.I] = 0;
      v.YA[v.I] = 0;
    }
    v.I = int16_t(v.I + 1);
  }

  Mark(kBadge);
  ShowPicture(e.f, v.ST, Named(e, "pm.pcx"), v.CX, v.CY);
  Mark(kPointer);
  MouseMoveTo(0, 0);
  MouseShow();
}

// `PickPiece`: the lowest-numbered piece whose corner lies within E of the press in both axes.
bool PickPiece(Exercise& e) {
  PiecesVariables& v = e.v;
  Mark(kPickFirst);
  v.I = 1;
  for (;;) {
    if (WithinReal(v.XV[v.I], v.X, v.E) && WithinReal(v.YV[v.I], v.Y, v.E)) return true;
    Mark(kPickNext);
    v.I = int16_t(v.I + 1);
    if (v.I == v.N + 1) {
      Mark(kNothingTaken);
      v.I = 0;
      return false;
    }
  }
}

// `DragPiece`: the held piece to the pointer, its corner kept off the right edge.
void DragPiece(Exercise& e) {
  PiecesVariables& v = e.v;
  MouseHide();
  graph::SetColor(uint16_t(v.CL));
  const int16_t limit = int16_t(kRightLimit - v.W1 - kRightMargin);
  e.pieces.Move(v.I, v.XV[v.I], v.YV[v.I], v.X <= limit ? v.X : limit, v.Y);
  MouseShow();
}

// The held piece follows the pointer, button or not, until the right button alone drops it.
void DragUntilDropped(Exercise& e) {
  PiecesVariables& v = e.v;
  do {
    Mark(kDrag);
    DragPiece(e);
    MouseRead(v.B, v.X, v.Y);
  } while (v.B != kRight);
  Mark(kDrop);
  DragPiece(e);
  Mark(kDropRelease);
  ReadUntilReleased(e.f);
}

// Waits, picks and drags until both buttons are pressed while no piece is held.
void PlayUntilCheck(Exercise& e) {
  PiecesVariables& v = e.v;
  for (;;) {
    Mark(kWait);
    MouseRead(v.B, v.X, v.Y);
    if (v.B == kBoth) return;
    if (v.B == kLeft && PickPiece(e)) DragUntilDropped(e);
  }
}

void WriteMessage(Exercise& e, ScriptPos at, std::string_view utf8, int x) {
  Mark(at);
  e.v.ST = pc::Utf8ToCp866(utf8);
  graph::SetColor(uint16_t(e.v.CB));
  graph::OutTextXY(x, kMessageY, e.v.ST);
}

[[noreturn]] void Succeed(Exercise& e) {
  Mark(kSuccess);
  MouseHide();
  ShowPicture(e.f, e.v.ST, Named(e, "okey.pcx"), e.v.CX, e.v.CY);
  EndSolved();
}

// The failure picture, then the child's decision: a retry returns with the pieces' images given
// back; giving up ends the program.
void Fail(Exercise& e, ScriptPos at) {
  Mark(at);
  MouseHide();
  ShowPicture(e.f, e.v.ST, Named(e, "nokey.pcx"), e.v.CX, e.v.CY);
  MouseShow();
  Mark(kReleaseWait);
  ReadUntilReleased(e.f);
  if (AwaitDecision(e.f, kReread) == Decision::kGiveUp) {
    Mark(kGiveUp);
    MouseHide();
    EndGivenUp();
  }
  Mark(kRetry);
  e.pieces.FreeAll();
  MouseHide();
}

void CheckAndDecide(Exercise& e) {
  const int setup = SetupNumber(e.v.V);
  switch (CheckAnswer(e.v, setup)) {
    case Verdict::kSecondRowLacks:
      WriteMessage(e, kSecondRowMessage, "Во второй строке не хватает красного и круглого.", 50);
      return Fail(e, kFailureAfterSecondRow);
    case Verdict::kThirdRowLacks:
      WriteMessage(e, kThirdRowMessage, "В третьей строке не хватает желтого и треугольного.", 50);
      return Fail(e, kFailure);
    case Verdict::kWrong:
      return Fail(e, kFailure);
    case Verdict::kSolved:
      if (setup == 1) WriteMessage(e, kWellDoneMessage, "Молодец.", 350);
      Succeed(e);
  }
}

}  // namespace

void PiecesExercise() {
  InitExerciseModules();
  StateBlock& block = RuntimeInit(kPiecesProgram.identifier);
  PiecesVariables v(block);
  RegisterPiecesVariables(v);
  RuntimeStart();

  Exercise e(v);
  Start(e);
  for (;;) {
    Build(e);
    PlayUntilCheck(e);
    CheckAndDecide(e);
  }
}

}  // namespace exercise::pieces
