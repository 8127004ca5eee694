/*
 * Asks for one number per routine, offering the current value for editing, and stores an accepted
 * answer in the shared view settings. Every routine wraps its work in a PushGraphState and
 * PopGraphState pair, so the pair must stay balanced on each path. The two scales go through
 * AskReal, while the two steps read integers themselves; only a new view scale redraws the frame.
 */
#include "player/view/view_dialogs.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/pc/cp866.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/pstring.h"
#include "player/frame/frame_interpreter.h"
#include "player/show/error_box.h"
#include "player/view/show_cursor.h"
#include "player/view/status_bar.h"
#include "player/view/view_changes.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/dialogs/input_dialog.h"
#include "toolkit/ui/dialogs/typed_numbers.h"

namespace player {

namespace {

constexpr uint8_t kNumberField = 10, kCursorStepField = 5;

// The decimals affect only how the current value is offered; lo and hi bound the value that is
// accepted.
struct RealSetting {
  const char* prompt;
  int decimals;
  double lo, hi;
};
constexpr RealSetting kScaleSetting{"Масштаб:", 2, 0.02, 100};
constexpr RealSetting kMapScaleSetting{"Масштаб карты:", 4, 0.001, 100};

// The answer to the input dialog, its field first showing text; empty after Esc or Cancel.
std::string Ask(const char* title, const char* prompt, const std::string& text, uint8_t visible) {
  rtl::String255 answer(text);
  toolkit::AskString(pc::Utf8ToCp866(title), pc::Utf8ToCp866(prompt), answer, visible);
  return std::string(answer.view());
}

void ShowBadNumber(std::string_view text) { ShowErrorBox(pc::Utf8ToCp866("Неправильное число ") + std::string(text)); }

// A real asked for in the show's dialog, clamped to the setting's range; false when the answer
// is empty or no number (then shown in the error box).
bool AskReal(const RealSetting& setting, rtl::Real48 current, rtl::Real48& value) {
  // The minimum width of 1 adds no leading blanks: a map scale of 0.005 is offered as 0.0050.
  const std::string text = Ask("Показ", setting.prompt, rtl::Str(rtl::ToDouble(current), 1, setting.decimals), kNumberField);
  // Tested before the number is read, so that leaving the dialog brings up no error box.
  if (text.empty()) return false;
  if (toolkit::ReadTypedReal(text, setting.lo, setting.hi, value)) return true;
  ShowBadNumber(text);
  return false;
}

// The frame drawn again at the current view, the caller's graphics settings kept.
void RedrawKeepingSettings() {
  toolkit::PushGraphState();
  InterpretFrame(false, false);
  toolkit::PopGraphState();
}

}  // namespace

void AskScale() {
  toolkit::PushGraphState();
  rtl::Real48 scale;
  if (AskReal(kScaleSetting, toolkit::ViewState.Scale, scale)) {
    ScaleAboutScreenCentre(scale);
    RedrawKeepingSettings();
    DrawScaleReadout();
    // ScaleAboutScreenCentre sets only Scale, so the fixed-point copy, by which the cursor
    // read-out divides, is derived here.
    toolkit::ViewState.FixedScale = toolkit::FixedScaleOf(toolkit::ViewState.Scale);
  }
  toolkit::PopGraphState();
}

void AskScrollStep() {
  toolkit::PushGraphState();
  const std::string text = Ask("Показ", "Шаг скроллинга:", rtl::Str(ScrollStep), kNumberField);
  int32_t step = 0;
  // The upper bound makes the cast lossless: 70000 is held to 65535 and does not wrap to 4464.
  if (toolkit::ReadTypedInteger(text, 0, std::numeric_limits<uint16_t>::max(), step)) ScrollStep = uint16_t(step);
  toolkit::PopGraphState();
}

void AskMapScale() {
  toolkit::PushGraphState();
  // The current value is passed as a copy, so MapScale can also be the target.
  AskReal(kMapScaleSetting, MapScale, MapScale);
  toolkit::PopGraphState();
}

void AskCursorStep() {
  toolkit::PushGraphState();
  EraseShowCursor();
  const std::string text = Ask("Параметры", "Шаг курсора:", rtl::Str(CursorStep), kCursorStepField);
  if (!text.empty()) {
    int32_t step = 0;
    const bool read =
        toolkit::ReadTypedInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), step);
    // Only the low byte counts: 300 gives a step of 44 and -1 gives 255, while 256 has a low byte
    // of 0 and is reported as a bad number.
    if (read && uint8_t(step) != 0)
      CursorStep = uint8_t(step);
    else
      ShowBadNumber(text);
  }
  toolkit::PopGraphState();
}

}  // namespace player
