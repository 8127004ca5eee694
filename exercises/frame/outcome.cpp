#include "exercises/frame/outcome.h"

#include "exercises/runtime/exercise_mouse.h"
#include "platform/picture/kit.h"
#include "platform/rtl/run_error.h"

namespace exercise {
namespace {

constexpr int16_t kLeftAlone = 1;

}  // namespace

void ShowPicture(const FrameVariables& v, rtl::String255& ST, std::string_view name, int16_t x, int16_t y) {
  ST = name;
  v.D = picture::KitShowPcxFile(ST, x, y, 0);
}

void ReadUntilReleased(const FrameVariables& v) {
  do MouseRead(v.B, v.X, v.Y);
  while (v.B != 0);
}

Decision AwaitDecision(const FrameVariables& v, ScriptPos reread) {
  while (v.B == 0) {
    Mark(reread);
    MouseRead(v.B, v.X, v.Y);
  }
  return v.B == kLeftAlone ? Decision::kRetry : Decision::kGiveUp;
}

void EndSolved() { rtl::Halt(kExerciseSolved); }

void EndGivenUp() { rtl::Halt(kExerciseGivenUp); }

}  // namespace exercise
