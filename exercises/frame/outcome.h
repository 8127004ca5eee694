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

// After a wrong answer, with the buttons released: each reading with no button pressed is
// followed by another (its statement at `reread`); the left button alone retries, any other
// combination gives up.
Decision AwaitDecision(const FrameVariables& v, ScriptPos reread);

[[noreturn]] void EndSolved();
[[noreturn]] void EndGivenUp();

}  // namespace exercise
