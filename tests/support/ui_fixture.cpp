/*
 * Runs a test body as a graphics program and drives it from a script laid out in advance.
 * InputPlan turns steps into events with due times on the machine's clock, while the probes of
 * Then and AtTime go into one shared list that a handler on the timer vector works through. RunUi
 * empties that list before each body, so plans and probes have to be made inside the body. The
 * remaining functions read pixels and glyphs back, use up heap and compare pictures.
 */
#include "tests/support/ui_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/bios/glyphs.h"
#include "platform/host/shot.h"
#include "platform/pc/machine.h"
#include "platform/rtl/heap.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/services/screen/graph_state.h"

namespace ui_test {
namespace {

// After Click a probe is due 30 ms after the press, 10 ms before the button goes up, though the
// tick that runs it may come later than that.
constexpr uint32_t kStepMs = 100, kReleaseMs = 40, kProbeMs = 30;
constexpr uint8_t kTimerHook = 0x1C;

// Where the test binary was started; the tests themselves run in folders of their own.
const std::filesystem::path kStartFolder = std::filesystem::current_path();

struct Probe {
  pc::Time due;
  std::function<void()> run;
  bool done = false;
};

// The probes of the program running; their tick handler is chained in front of the click timer.
struct Probes {
  std::vector<Probe> list;
  pc::FarPtr chained = 0;
  bool hooked = false;
};
Probes gProbes;

void ProbeTick(pc::Regs& r) {
  const pc::Time now = pc::M().Now();
  // The size is read again on each pass and the entry fetched by index, because a probe that calls
  // AtTime can make the vector reallocate; p must not be used once run() has been called.
  for (size_t i = 0; i < gProbes.list.size(); ++i) {
    Probe& p = gProbes.list[i];
    if (p.done || now < p.due) continue;
    // Marked before the call, so a tick that arrives while the probe is still running does not
    // start it a second time.
    p.done = true;
    const std::function<void()> run = std::move(p.run);  // a probe may add probes
    run();
  }
  pc::M().Call(gProbes.chained, r);
}

// The host pointer at (x, y) with these buttons held.
pc::InputEvent PointerEvent(int x, int y, uint8_t buttons) {
  pc::InputEvent e{};
  e.kind = pc::InputKind::Pointer;
  e.x = int16_t(x);
  e.y = int16_t(y);
  e.buttons = buttons;
  return e;
}

}  // namespace

int UiTest::RunUi(const std::function<void()>& body, bool noMouse) {
  if (noMouse) Setting("TAVOLIN_MOUSE", "none");
  return RunGraphics([&] {
    // This also clears hooked, so the first AtTime of each program saves the timer vector and
    // installs the handler again.
    gProbes = Probes{};
    toolkit::InitGraphStateStack();
    toolkit::PrepareSoftCursor();
    uint16_t buttons = 0;
    toolkit::MouseInit(buttons);
    if (!noMouse) input_test::Pointer(630, 5, 0);
    body();
  });
}

InputPlan::InputPlan() : start_(pc::M().Now() + pc::FromMs(kStepMs)) {}

void InputPlan::Queue(pc::InputEvent e, uint32_t atMs) {
  e.due = start_ + pc::FromMs(atMs);
  // A refused event fails the test but returns from Queue alone; the plan still moves on to its
  // next step.
  ASSERT_TRUE(pc::M().QueueInput(e));
}

InputPlan& InputPlan::Key(uint16_t key) {
  pc::InputEvent e{};
  e.kind = pc::InputKind::KeyDown;
  e.scan = uint8_t(key >> 8);
  e.character = uint8_t(key);
  Queue(e, t_);
  t_ += kStepMs;
  return *this;
}

InputPlan& InputPlan::Type(std::string_view text) {
  // 'a' (61h) becomes 3961h, which Key splits into scan 39h and character 61h. The cast to uint8_t
  // keeps characters above 7Fh from being sign-extended over the scan code.
  for (const char c : text) Key(uint16_t(0x3900 | uint8_t(c)));
  return *this;
}

InputPlan& InputPlan::Move(int x, int y) { return Press(x, y, 0); }

InputPlan& InputPlan::Press(int x, int y, uint8_t buttons) {
  Queue(PointerEvent(x, y, buttons), t_);
  t_ += kStepMs;
  return *this;
}

InputPlan& InputPlan::Release(int x, int y) { return Move(x, y); }

InputPlan& InputPlan::Click(int x, int y, uint8_t buttons) {
  Queue(PointerEvent(x, y, buttons), t_);
  Queue(PointerEvent(x, y, 0), t_ + kReleaseMs);
  t_ += kStepMs;
  return *this;
}

InputPlan& InputPlan::Then(std::function<void()> probe) {
  // Before the first step: at the next tick, which comes before the first step does.
  const pc::Time now = pc::M().Now();
  // After one step t_ is 100, so the probe is due at start_ + 30. Pauses count too: with
  // Pause(200) after that step t_ is 300 and the probe is due at start_ + 230.
  const pc::Time due = t_ == 0 ? now : start_ + pc::FromMs(t_ - kStepMs + kProbeMs);
  AtTime(uint32_t(pc::ToMs(due > now ? due - now : 0)), std::move(probe));
  return *this;
}

InputPlan& InputPlan::Pause(uint32_t ms) {
  t_ += ms;
  return *this;
}

void AtTime(uint32_t ms, std::function<void()> probe) {
  // One handler serves the whole list. Hooking twice would store ProbeTick's own token in chained,
  // and the handler would then call itself without end.
  if (!gProbes.hooked) {
    gProbes.chained = pc::M().GetIntVec(kTimerHook);
    pc::M().SetIntVec(kTimerHook, pc::M().RegisterHandler(ProbeTick));
    gProbes.hooked = true;
  }
  gProbes.list.push_back({pc::M().Now() + pc::FromMs(ms), std::move(probe)});
}

int PixelNow(int x, int y) { return input_test::Pixel(input_test::VisiblePlanes(), x, y); }

bool ShowsText(const Planes& planes, int x, int y, std::string_view text, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = bios::Glyph8x8(uint8_t(text[i]));
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        const bool set = glyph[row] & (0x80 >> column);
        // Both directions count: a glyph pixel in another colour fails, and so does a pixel of
        // this colour where the glyph has none. Other colours in the background make no
        // difference.
        if (set != (input_test::Pixel(planes, x + 8 * int(i) + column, y + row) == colour)) return false;
      }
  }
  return true;
}

std::string TextAt(const Planes& planes, int x, int y, int n, int colour) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    char found = '?';
    // Codes that share a glyph read as the lowest of them. The counter is an int because a uint8_t
    // could never pass FFh to end the loop.
    for (int c = 0x20; c <= 0xFF && found == '?'; ++c)
      if (ShowsText(planes, x + 8 * i, y, std::string(1, char(c)), colour)) found = char(c);
    text += found;
  }
  return text;
}

void ExhaustHeap(uint32_t leave) {
  while (rtl::MaxAvail() > leave + rtl::kLargestHeapBlock) rtl::GetMem(rtl::kLargestHeapBlock);
  // What is left above `leave` now fits in one block of at most kLargestHeapBlock bytes. None of
  // these blocks is freed here.
  if (rtl::MaxAvail() > leave) rtl::GetMem(rtl::MaxAvail() - leave);
}

std::vector<uint8_t> ScreenRgb() { return host::RenderRgb(pc::M().Shared(), {}); }

void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name) {
  testsupport::ExpectReferencePicture(rgb, testsupport::SourceDir() + "/tests/toolkit/ui/dialogs/" + name + ".png",
                                      (kStartFolder / (name + ".png")).string());
}

}  // namespace ui_test
