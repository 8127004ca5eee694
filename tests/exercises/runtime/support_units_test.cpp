// The exercise support units: the mouse module, the BIOS writer and the linked graphics.

#include <gtest/gtest.h>

#include <cstdlib>

#include "exercises/runtime/bios_write.h"
#include "exercises/runtime/exercise_mouse.h"
#include "exercises/runtime/linked_graphics.h"
#include "platform/ega/ega.h"
#include "platform/pc/cp866.h"
#include "tests/exercises/runtime/runtime_fixture.h"
#include "tests/exercises/variable_records.h"

namespace exruntime_test {
namespace {

// Runs the mouse, text-writing and graphics-registration helpers inside small programs and checks
// what they leave in variables, video memory and on the screen. SetMode asks the video BIOS for a
// mode through interrupt 0x10, and the pixel test needs it before drawing. Tests without a mouse
// hold a NoMouseDriver from before Run until after the checks, so the setting covers the whole
// program.
void SetMode(uint8_t mode) {
  pc::Regs r;
  r.ah = 0x00;
  r.al = mode;
  pc::M().Intr(0x10, r);
}

// TAVOLIN_MOUSE=none while the scope lasts: the machine has no mouse driver.
class NoMouseDriver {
 public:
  // The last argument lets the setting replace one that is already there. The destructor removes
  // it even when a failed ASSERT leaves the test early, so it does not reach later tests.
  NoMouseDriver() { setenv("TAVOLIN_MOUSE", "none", 1); }
  ~NoMouseDriver() { unsetenv("TAVOLIN_MOUSE"); }
};

class SupportUnits : public RuntimeTest {};

TEST_F(SupportUnits, MouseModuleReadsTheDriver) {
  uint8_t buttons = 0;
  bool present = false;
  // b starts at 7 so that the 0 read later, no button pressed, must come from the driver.
  int16_t b = 7, x = 0, y = 0;
  Run([&] {
    exercise::InitMouseUnit();
    SetMode(0x10);
    buttons = exercise::MouseReset();
    present = exercise::MousePresent;
    exercise::MouseMoveTo(100, 50);
    exercise::MouseShow();
    exercise::MouseRead(b, x, y);
    exercise::MouseHide();
  });
  EXPECT_GT(buttons, 0);
  EXPECT_TRUE(present);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

// MouseReset reports 0 buttons, and MouseRead leaves its three arguments as they were, so a caller
// must give them values first.
TEST_F(SupportUnits, WithoutADriverTheMouseModuleDoesNothing) {
  NoMouseDriver none;
  uint8_t buttons = 1;
  int16_t b = 3, x = 11, y = 12;
  Run([&] {
    exercise::InitMouseUnit();
    buttons = exercise::MouseReset();
    exercise::MouseMoveTo(100, 50);
    exercise::MouseRead(b, x, y);
  });
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 12);
}

// The flagged D and DIFF would make a normal end create the ".dtf"; its absence shows that
// MouseStart ended as an error stop, although the exit code is 0.
TEST_F(SupportUnits, MouseStartWithoutADriverIsAnErrorStop) {
  NoMouseDriver none;
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  bool after = false;
  const Ending end = Run(
      [&] {
        StartTestProgram();
        exercise::MouseStart();
        after = true;
      },
      {"DIFF"});
  EXPECT_FALSE(after);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.mirror, 0);
  EXPECT_TRUE(end.Shows(pc::Utf8ToCp866("Ошибка! Не найден драйвер мыши."))) << end.screen;
  EXPECT_FALSE(Exists("TESTPROG.dtf"));  // nothing saved
}

TEST_F(SupportUnits, MouseStartWithADriverGoesOn) {
  uint8_t buttons = 0;
  Run([&] {
    exercise::InitMouseUnit();
    buttons = exercise::MouseStart();
  });
  EXPECT_GT(buttons, 0);
}

TEST_F(SupportUnits, BiosWriteDrawsInItsColourInGraphicsMode) {
  std::vector<uint8_t> cell, untouched;
  uint16_t cursorBefore = 0, cursorAfter = 0;
  Run([&] {
    SetMode(0x10);
    // The BIOS data word at 0x450 holds the cursor position of page 0.
    cursorBefore = pc::M().PeekW(0x450);
    exercise::BiosWrite("", exercise::kMessageColour);
    cursorAfter = pc::M().PeekW(0x450);
    exercise::BiosWrite("\xDB", exercise::kMessageColour);  // a full block
    const pc::EgaState& ega = pc::M().Shared().ega;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 8; ++x) cell.push_back(ega::ReadPixel(ega, 0, x, y));
    // The top row of the next character cell, to show that one character stays within its 8 by 14
    // pixels.
    for (int x = 8; x < 16; ++x) untouched.push_back(ega::ReadPixel(ega, 0, x, 0));
  });
  EXPECT_EQ(cursorAfter, cursorBefore);  // an empty text writes nothing
  // The full block sets all 112 pixels of the cell, so each must have the message colour, 12.
  EXPECT_EQ(cell, std::vector<uint8_t>(8 * 14, 12));
  EXPECT_EQ(untouched, std::vector<uint8_t>(8, 0));
}

TEST_F(SupportUnits, LinkedGraphicsRegister) {
  bool after = false;
  const Ending end = Run([&] {
    exercise::RegisterLinkedGraphics();
    after = true;
  });
  // Exit code 0 alone would not prove success, because an error stop ends with 0 too; the flag
  // shows that the call returned.
  EXPECT_TRUE(after);
  EXPECT_EQ(end.exitCode, 0);
}

}  // namespace
}  // namespace exruntime_test
