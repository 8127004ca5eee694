#pragma once
// The pictures, waits and ends of an exercise after its check.

#include <cstdint>
#include <string_view>

#include "exercises/frame/frame_start.h"
#include "exercises/frame/script_position.h"
#include "platform/rtl/pstring.h"

namespace exercise {

// The exit codes a film branches on.
constexpr uint8_t kExerciseSolved = 75;
constexpr uint8_t kExerciseGivenUp = 80;

// ST := name; D := KitShowPcxFile(ST, x, y, 0), the result not examined.
void ShowPicture(const FrameVariables& v, rtl::String255& ST, std::string_view name, int16_t x, int16_t y);

// MouseRead, repeated until no button is pressed.
void ReadUntilReleased(const FrameVariables& v);

enum class Decision : uint8_t { kRetry, kGiveUp };

// Which readings decide after a wrong answer.
enum class DecisionRule : uint8_t {
  kAnyPress,    // the left button alone retries, any other press gives up
  kRightPress,  // the left button alone retries, the right one alone or both give up (QUZ3)
};

// After a wrong answer, with the buttons released: each reading that decides nothing by the
// rule is followed by another (its statement at `reread`).
Decision AwaitDecision(const FrameVariables& v, ScriptPos reread, DecisionRule rule = DecisionRule::kAnyPress);

// After the failure picture: the buttons released, then the decision (AwaitDecision). Giving
// up hides the pointer and ends the program with 80 (its statement at `giveUp`); a retry
// returns.
void RetryOrGiveUp(const FrameVariables& v, ScriptPos reread, ScriptPos giveUp, DecisionRule rule = DecisionRule::kAnyPress);

[[noreturn]] void EndSolved();
[[noreturn]] void EndGivenUp();

}  // namespace exercise
