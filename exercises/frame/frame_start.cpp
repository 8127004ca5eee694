/*
 * Brings an exercise to its starting state: modules initialised, variant chosen, EGA graphics and
 * mouse started, frame values set, XOR drawing ready. The steps share the script variables through
 * FrameVariables, and their order matters: both XOR set-ups read CF, which AssignFrameValues sets,
 * and draw in the mode StartGraphics enters.
 */
#include "exercises/frame/frame_start.h"

#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/linked_graphics.h"
#include "exercises/runtime/script_runtime.h"
#include "platform/graph/graph.h"
#include "platform/picture/kit.h"
#include "player/elements/picture_element.h"
#include "toolkit/services/children/swap_run.h"
#include "toolkit/services/children/windowed_run.h"
#include "toolkit/services/screen/graph_state.h"

namespace exercise {
namespace {

constexpr int16_t kEgaDisplayType = 5;

}  // namespace

void InitExerciseModules(const ExerciseProgram& program) {
  RegisterLinkedGraphics();
  picture::KitInit();
  player::TransitionTableInit();
  toolkit::InitGraphStateStack();
  if (program.linksSwapRunner) toolkit::InitSwapRun();
  if (program.preparesTextWindow) toolkit::InitWindowedRun();
  InitScriptRuntime();
  InitMouseUnit();
}

void SelectVariant(rtl::String255& selector, std::string_view defaultValue) {
  selector = defaultValue;
  if (ScriptParamCount() >= 1) selector = ScriptParam(1);
}

// D is reused: first the driver, then the result of MouseStart, and with setsKitDisplayType the
// kit's result, which is what stays in it.
void StartGraphics(const FrameVariables& v, const ExerciseProgram& program) {
  v.D = graph::kEgaDriver;
  v.M = graph::kEgaHighMode;
  graph::InitGraph(v.D, v.M, "");
  v.D = MouseStart();
  if (program.setsKitDisplayType) v.D = picture::KitSetDisplayType(kEgaDisplayType);
  if (program.hidesPointerAtStart) MouseHide();
  MouseMoveTo(0, 0);
}

void AssignFrameValues(const FrameVariables& v) {
  v.CL = 1;
  v.CF = 7;
  v.CT = 14;
  v.CZ = 1;
  v.CR = 15;
  v.CB = 11;
  v.CS = 3;
  if (v.CLT) *v.CLT = 2;
  v.H = 20;
  v.HN = 10;
  // An exercise's own value, such as the 10 of the dots exercise, must be assigned after this
  // call.
  v.EZ = 100;
}

void SetXorDrawing(const FrameVariables& v) {
  graph::SetBkColor(uint16_t(v.CF));
  graph::SetWriteMode(graph::kXorMode);
}

// The pixels themselves take colour CF, so later XOR drawing combines with it: 15 over 7 shows as
// 8, and drawing again restores 7.
void FillScreenForXorDrawing(const FrameVariables& v) {
  graph::SetColor(uint16_t(v.CF));
  graph::SetFillStyle(graph::kSolidFill, uint16_t(v.CF));
  graph::Bar(1, 1, 640, 350);
  graph::SetWriteMode(graph::kXorMode);
}

}  // namespace exercise
