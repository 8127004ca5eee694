/*
 * Drives the player's show for tests. Frames and films are assembled in memory, written as host
 * files and opened through the player's own globals. RunShow resets that shared state before the
 * body and closes the files after it, so ShowFrame and OpenFilm can leave them open. The text
 * helpers look at the planes now visible.
 */
#include "tests/player/controls_fixture.h"

#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "player/view/show_cursor.h"
#include "player/view/view_changes.h"
#include "tests/player/player_fixture.h"
#include "tests/support/input_fixture.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace controls_test {

namespace {

constexpr uint8_t kLeftShiftScan = 0x2A, kLeftShiftBit = 0x02;

// Every setting of the show as the player starts it.
void ResetShow() {
  // Comes first, so that the values set below are the ones that stay.
  player_test::ResetShowState();
  player::MapMode = false;
  player::FrameWindow = {1, 1, 639, 329};
  player::FullCursorWindow = {1, 1, 639, 349};
  player::CursorPos = {150, 150, 0};
  player::CursorStep = 20;
  player::CursorWindow = {1, 1, 639, 349};
  player::ScrollStep = 100;
  player::MapScale = rtl::ToReal48(0.005);
  player::StackedFrameIndex = -1;
  player::GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
}

// The event is due at once and polled straight away, so the caller need not let time pass. A
// HoldShift needs its LetShift before input meant to come without Shift.
void ShiftEvent(pc::InputKind kind) {
  pc::InputEvent e{};
  e.due = pc::M().Now();
  e.kind = kind;
  e.scan = kLeftShiftScan;
  e.modifier = kLeftShiftBit;
  ASSERT_TRUE(pc::M().QueueInput(e));
  pc::M().Poll();
}

// The bounds are tested first, so ShowsText is not asked about 8 by 8 characters that would cross
// the edge of the 640 by 350 screen.
bool ShowsTextNow(const ui_test::Planes& planes, int x, int y, std::string_view text, int colour) {
  return x + 8 * int(text.size()) <= 640 && y + 8 <= 350 && ui_test::ShowsText(planes, x, y, text, colour);
}

}  // namespace

int ControlsTest::RunShow(const std::function<void()>& body, bool noMouse) {
  return RunUi(
      [&] {
        // A destructor closes the files even when the body leaves by an exception. They are
        // globals and would otherwise stay open into the next run.
        struct CloseFiles {
          ~CloseFiles() {
            player::FrameStream.Close();
            if (rtl::IsOpen(player::FilmFile)) rtl::Close(player::FilmFile);
          }
        } closeFiles;
        ResetShow();
        // Needs ResetShow first: it puts the mouse where the show's cursor starts, at 150, 150.
        if (!noMouse) input_test::Pointer(player::CursorPos.X, player::CursorPos.Y, 0);
        body();
      },
      noMouse);
}

void ControlsTest::PutFrame(const std::string& name, std::string_view text) {
  const std::vector<uint8_t> bytes = frameasm::Assemble(text);
  PutHostFile(name, std::string(bytes.begin(), bytes.end()));
}

void ControlsTest::PutFilm(const std::string& name, const std::vector<std::string>& names) {
  const std::vector<uint8_t> bytes = frameasm::WriteFilm(names);
  PutHostFile(name, std::string(bytes.begin(), bytes.end()));
}

// Every call overwrites the same F.FRM. The header has to be read before the frame is interpreted
// from the stream.
void ControlsTest::ShowFrame(std::string_view text) {
  PutFrame("F.FRM", text);
  ASSERT_TRUE(player::OpenFrameStream("F.FRM"));
  player::ReadFrameHeader();
  player::InterpretFrame(true, true);
}

void ControlsTest::OpenFilm(const std::vector<std::string>& names, int current) {
  PutFilm("FILM.GLB", names);
  rtl::Assign(player::FilmFile, "FILM.GLB");
  rtl::Reset(player::FilmFile);
  ASSERT_TRUE(rtl::IsOpen(player::FilmFile));
  // Frames count from 0 but record 0 is passed over, so frame 2 is at record 3.
  rtl::Seek(player::FilmFile, current + 1);
}

void HoldShift() { ShiftEvent(pc::InputKind::KeyDown); }
void LetShift() { ShiftEvent(pc::InputKind::KeyUp); }

std::string TextNow(int x, int y, int n, int colour) {
  return ui_test::TextAt(input_test::VisiblePlanes(), x, y, n, colour);
}

// Scans row by row, so the topmost match wins, then the leftmost; -1, -1 means not found. The
// planes are fetched once, so every position is tested against the same picture.
Place FindText(std::string_view text, int colour) {
  const ui_test::Planes planes = input_test::VisiblePlanes();
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (ShowsTextNow(planes, x, y, text, colour)) return {x, y};
  return {-1, -1};
}

}  // namespace controls_test
