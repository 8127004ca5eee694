/*
 * Shows result pictures and turns the mouse readings after a wrong answer into a retry, which
 * returns to the caller, or an end of the program through Halt with an exit code.
 */
#include "exercises/frame/outcome.h"

#include "exercises/runtime/exercise_mouse.h"
#include "platform/picture/kit.h"
#include "platform/rtl/run_error.h"

namespace exercise {
namespace {

constexpr int16_t kLeftAlone = 1, kRightAlone = 2, kBoth = 3;

bool Decides(int16_t buttons, DecisionRule rule) {
  // A reading of 4 decides nothing here, but under kAnyPress it gives up.
  if (rule == DecisionRule::kRightPress) return buttons == kLeftAlone || buttons == kRightAlone || buttons == kBoth;
  return buttons != 0;
}

}  // namespace

void ShowPicture(const FrameVariables& v, rtl::String255& ST, std::string_view name, int16_t x, int16_t y) {
  ST = name;
  v.D = picture::KitShowPcxFile(ST, x, y, 0);
}

void ReadUntilReleased(const FrameVariables& v) {
  do MouseRead(v.B, v.X, v.Y);
  while (v.B != 0);
}

Decision AwaitDecision(const FrameVariables& v, ScriptPos reread, DecisionRule rule) {
  // After ReadUntilReleased B is 0, so at least one new reading is made, and the press that began
  // the check cannot decide.
  while (!Decides(v.B, rule)) {
    Mark(reread);
    MouseRead(v.B, v.X, v.Y);
  }
  return v.B == kLeftAlone ? Decision::kRetry : Decision::kGiveUp;
}

void RetryOrGiveUp(const FrameVariables& v, ScriptPos reread, ScriptPos giveUp, DecisionRule rule) {
  ReadUntilReleased(v);
  if (AwaitDecision(v, reread, rule) == Decision::kRetry) return;
  Mark(giveUp);
  MouseHide();
  EndGivenUp();
}

void EndSolved() { rtl::Halt(kExerciseSolved); }

void EndGivenUp() { rtl::Halt(kExerciseGivenUp); }

}  // namespace exercise
