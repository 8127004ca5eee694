/*
 * Works the mouse driver from both sides, as a program calling its interrupt and as a host
 * reporting the pointer, and checks registers, shared memory and screen planes. The fixture builds
 * a machine on a virtual clock. Driver issues the interrupt with a function number in AX, Host
 * queues a report and polls so that it is handled before the return, and RecordCalls installs an
 * event handler that appends to calls. Screen checks compare with a copy of the planes, which has
 * to be taken while the pointer is hidden.
 */
#include "platform/mouse/mouse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/mouse/pointer.h"
#include "platform/pc/virtual_clock.h"

namespace {

// BIOS video modes, written straight to the mode byte at 0x449: 640 x 350 graphics and 80 x 25
// text. No mode is set through the BIOS, so the screen memory keeps what the test put there.
constexpr uint8_t kGraphicsMode = 0x10;
constexpr uint8_t kTextMode = 0x03;

// Registers as the event handler receives them: the conditions in AX, the buttons in BX, the
// position in CX and DX, and the motion in mickeys in SI and DI.
struct Call {
  uint16_t ax, bx, cx, dx, si, di;
};

// The clock is declared before the machine, which is given its address; members are destroyed in
// reverse order, so the clock outlives the machine.
struct MouseTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;
  std::vector<Call> calls;

  void SetUp() override { Start(pc::Settings{}, kGraphicsMode); }

  // Replaces the machine, for tests that need another mode or other settings. The old one is
  // dropped first, since a plain assignment would build the new machine on the same clock while
  // the old one still existed. The mode byte is written before Install so that the driver starts
  // with it in place. Recorded calls are kept.
  void Start(const pc::Settings& settings, uint8_t mode) {
    m.reset();
    m = pc::Machine::Create(settings, &clock);
    m->Shared().low[0x449] = mode;
    mouse::Install(*m);
  }

  // Calls the driver's interrupt and returns the registers as it left them. ES matters to the
  // functions that take a far pointer in ES:DX, here the event handler and the state buffer.
  pc::Regs Driver(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    m->Intr(mouse::kDriverVector, r);
    return r;
  }

  // The event is due at the current time, so the Poll right after it delivers it and a test can
  // check the effect at once. A failed ASSERT leaves only this helper, not the calling test.
  void Host(int x, int y, uint8_t buttons = 0) {
    pc::InputEvent e{};
    e.due = m->Now();
    e.kind = pc::InputKind::Pointer;
    e.x = int16_t(x);
    e.y = int16_t(y);
    e.buttons = buttons;
    ASSERT_TRUE(m->QueueInput(e));
    m->Poll();
  }

  // Function 0x0C takes the condition mask in CX and the handler in ES:DX. The handler is a lambda
  // registered with the machine; it holds the fixture's address and copies the registers it is
  // given.
  void RecordCalls(uint16_t mask) {
    const pc::FarPtr token = m->RegisterHandler([this](pc::Regs& r) {
      calls.push_back({r.ax, r.bx, r.cx, r.dx, r.si, r.di});
    });
    Driver(0x0C, 0, mask, pc::OffOf(token), pc::SegOf(token));
  }

  // Reads through function 3, so it is not free of effects: repeated with no motion in between, it
  // moves the clock on, as UnchangedPositionReadLetsTimePass shows.
  std::pair<int, int> Position() {
    const pc::Regs r = Driver(3);
    return {int16_t(r.cx), int16_t(r.dx)};
  }

  // Colour of a pixel of a graphics page, from the four planes.
  int Pixel(int page, int x, int y) {
    const uint32_t at = uint32_t(page) * 0x8000 + uint32_t(y) * 80 + uint32_t(x) / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
      colour |= ((m->Shared().ega.planes[plane][at] >> (7 - x % 8)) & 1) << plane;
    return colour;
  }

  // Noise makes a byte that was not put back stand out, which a uniform background could hide. The
  // constant seed gives the same screen on each run.
  void FillPlanesWithNoise() {
    std::mt19937 random(7);
    for (auto& plane : m->Shared().ega.planes)
      for (auto& byte : plane) byte = uint8_t(random());
  }

  // Copies the four planes one after another, so plane p begins at p x 65536; ExpectArrowAt relies
  // on that layout.
  std::vector<uint8_t> Planes() {
    const auto& p = m->Shared().ega.planes;
    return std::vector<uint8_t>(&p[0][0], &p[0][0] + sizeof p);
  }

  // The arrow with its tip at (x, y) on `page`, over the background `before`.
  void ExpectArrowAt(int page, int x, int y, const std::vector<uint8_t>& before) {
    const mouse::ArrowMasks& arrow = mouse::Arrow();
    // Stops at the right and bottom edges, so near a corner only the visible part is checked. With
    // the tip at 639, 349 that is a single pixel.
    for (int row = 0; row < 16 && y + row < 350; ++row)
      for (int col = 0; col < 16 && x + col < 640; ++col) {
        const int px = x + col, py = y + row;
        const uint32_t at = uint32_t(page) * 0x8000 + uint32_t(py) * 80 + uint32_t(px) / 8;
        int old = 0;
        for (int plane = 0; plane < 4; ++plane)
          old |= ((before[size_t(plane) * 65536 + at] >> (7 - px % 8)) & 1) << plane;
        // The screen mask keeps or clears the background and the cursor mask then inverts, with
        // bit 15 as the left column. Keep 0 and white 0 give black, keep 0 and white 1 give 15,
        // keep 1 and white 0 leave the old colour.
        const bool keep = (arrow.screen[size_t(row)] >> (15 - col)) & 1;
        const bool white = (arrow.cursor[size_t(row)] >> (15 - col)) & 1;
        ASSERT_EQ(Pixel(page, px, py), (keep ? old : 0) ^ (white ? 15 : 0)) << px << "," << py;
      }
  }
};

// Changes the handler, the range, the visibility and the position first, so that the reset has
// something to undo in each.
TEST_F(MouseTest, ResetAnswersAndPutsTheDriverBackToItsStart) {
  RecordCalls(mouse::kMoved);
  Driver(7, 0, 100, 200);
  Driver(1);
  Host(150, 30);
  const pc::Regs r = Driver(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(Position(), std::make_pair(320, 175));
  // With the earlier range of 100 to 200 still in force, x would stop at 200.
  Driver(4, 0, 639, 349);  // the full screen again
  EXPECT_EQ(Position(), std::make_pair(639, 349));
  EXPECT_EQ(m->Shared().mouse.pointerDrawn, 0);  // hidden, counter -1
  // One show is enough only if the reset left the counter at -1.
  Driver(1);
  EXPECT_EQ(m->Shared().mouse.pointerDrawn, 1);
  // Drops the call that the move before the reset recorded.
  calls.clear();
  Host(10, 10);
  EXPECT_TRUE(calls.empty());  // the handler went with the reset
}

// A report makes at most one call, with AX holding the conditions that occurred and are in the
// mask. The last step moves and presses both buttons: the full mask gets 0x0B, the press mask 0x0A
// and the motion mask 0x01.
TEST_F(MouseTest, EventHandlerIsCalledForTheConditionsOfItsMask) {
  struct Step {
    int x, y;
    uint8_t buttons;
  };
  const std::vector<Step> steps = {{100, 50, 0}, {100, 50, 1}, {120, 60, 1}, {120, 60, 0},
                                   {130, 60, 2}, {130, 60, 0}, {140, 70, 3}};
  struct Case {
    uint16_t mask;
    std::vector<uint16_t> expected;  // AX of each call
  } cases[] = {
      {mouse::kMoved, {0x01, 0x01, 0x01, 0x01}},
      {mouse::kLeftPressed | mouse::kRightPressed, {0x02, 0x08, 0x0A}},
      {mouse::kLeftReleased | mouse::kRightReleased, {0x04, 0x10}},
      {0x1F, {0x01, 0x02, 0x01, 0x04, 0x01 | 0x08, 0x10, 0x01 | 0x02 | 0x08}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // A new machine puts the pointer back in the centre with no button held; otherwise the last
    // step of one case would change what the first step of the next one means. Calls belong to the
    // fixture and are cleared separately.
    SetUp();
    calls.clear();
    RecordCalls(c.mask);
    for (const Step& s : steps) Host(s.x, s.y, s.buttons);
    std::vector<uint16_t> got;
    for (const Call& call : calls) got.push_back(call.ax);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(MouseTest, EventHandlerGetsButtonsPositionAndMickeys) {
  RecordCalls(0x1F);
  Host(330, 185);      // 10 right, 10 down from the centre
  Host(330, 185, 2);   // right press, no motion
  // The entries are indexed below, so a wrong count must end the test.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].cx, 330);
  EXPECT_EQ(calls[0].dx, 185);
  EXPECT_EQ(calls[0].si, 10);  // 8 mickeys per 8 pixels across
  EXPECT_EQ(calls[0].di, 20);  // 16 per 8 down
  EXPECT_EQ(calls[1].ax, 0x08);  // the right button pressed
  EXPECT_EQ(calls[1].bx, 2);
}

// BX picks the button, 0 for left and 1 for right, and comes back as the count since the last
// read, with the place of the latest event in CX and DX. The fourth report adds the right button
// while the left stays down, so the left has two presses and not three.
TEST_F(MouseTest, PressAndReleaseCountersPerButtonResetOnRead) {
  Host(10, 20, 1);
  Host(30, 40, 0);
  Host(50, 60, 1);
  Host(50, 60, 3);
  pc::Regs r = Driver(5, 0);
  EXPECT_EQ(r.ax, 3);  // buttons held now
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(std::make_pair(int(r.cx), int(r.dx)), std::make_pair(50, 60));
  EXPECT_EQ(Driver(5, 0).bx, 0);
  r = Driver(6, 0);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(std::make_pair(int(r.cx), int(r.dx)), std::make_pair(30, 40));
  EXPECT_EQ(Driver(6, 0).bx, 0);
  EXPECT_EQ(Driver(5, 1).bx, 1);
  EXPECT_EQ(Driver(6, 1).bx, 0);
  r = Driver(5, 7);  // no such button
  EXPECT_EQ(r.bx, 0);
}

// Functions 7 and 8 set the horizontal and vertical range and pull the pointer in at once: the
// centre 320, 175 becomes 200, 60.
TEST_F(MouseTest, RangesClampTheHostPointerAndSetPositions) {
  Driver(7, 0, 200, 100);  // given the wrong way round
  Driver(8, 0, 50, 60);
  EXPECT_EQ(Position(), std::make_pair(200, 60));  // the centre, clamped
  Host(10, 300);
  EXPECT_EQ(Position(), std::make_pair(100, 60));
  Host(150, 55);
  EXPECT_EQ(Position(), std::make_pair(150, 55));
  // Coordinates are signed. Taken as 65535 the y would stop at 60, but as -1 it stops at 50.
  Driver(4, 0, 500, 0xFFFF);  // -1
  EXPECT_EQ(Position(), std::make_pair(200, 50));
  Driver(7, 0, 0, 2000);  // beyond the screen
  Driver(8, 0, 0, 2000);
  Driver(4, 0, 1000, 1000);
  EXPECT_EQ(Position(), std::make_pair(639, 349));
  Host(2000, -5);  // a host report off the screen
  EXPECT_EQ(Position(), std::make_pair(639, 0));
}

// Text mode counts 8 units to a cell, 640 x 200 in all, while the host still reports 350 lines. A
// row is therefore 14 host lines: y 13 is row 0, y 14 is row 1 and gives 8, and 349 is row 24 and
// gives 192.
TEST_F(MouseTest, TextModeCoordinatesMoveInStepsOfEight) {
  Start(pc::Settings{}, kTextMode);
  Driver(0);
  EXPECT_EQ(Position(), std::make_pair(320, 96));
  struct {
    int hostX, hostY, x, y;
  } cases[] = {{0, 0, 0, 0}, {13, 13, 8, 0}, {13, 14, 8, 8}, {100, 28, 96, 16}, {639, 349, 632, 192}};
  for (const auto& c : cases) {
    Host(c.hostX, c.hostY);
    EXPECT_EQ(Position(), std::make_pair(c.x, c.y)) << c.hostX << "," << c.hostY;
  }
  // A program sets the position in the driver's own units, so y 13 falls in row 1 here, unlike the
  // host's 13 above.
  Driver(4, 0, 13, 13);
  EXPECT_EQ(Position(), std::make_pair(8, 8));
  // 20 lies inside the cell from 16 to 23, so the lowest allowed position is 24.
  Driver(7, 0, 20, 100);  // the first whole cell inside the range
  EXPECT_EQ(Position(), std::make_pair(24, 8));
}

// The counter starts at -1 and stops at 0 however often the pointer is shown, while hides add up.
// Two hides bring it to -2, so the first show after them leaves the screen as it was.
TEST_F(MouseTest, PointerShowsOnlyAtHideCounterZero) {
  FillPlanesWithNoise();
  const std::vector<uint8_t> background = Planes();
  Driver(4, 0, 203, 100);
  EXPECT_EQ(Planes(), background);  // hidden after the reset
  Driver(1);
  ExpectArrowAt(0, 203, 100, background);
  EXPECT_EQ(Pixel(0, 203, 100), 0);   // the black tip
  EXPECT_EQ(Pixel(0, 204, 102), 15);  // white inside
  Driver(1);  // the counter stays at 0: one hide hides
  Driver(2);
  EXPECT_EQ(Planes(), background);
  Driver(2);
  Driver(1);
  EXPECT_EQ(Planes(), background);  // hidden twice, shown once
  Driver(1);
  ExpectArrowAt(0, 203, 100, background);
}

TEST_F(MouseTest, PointerBackgroundIsRestoredByteForByteWhenItMoves) {
  FillPlanesWithNoise();
  const std::vector<uint8_t> background = Planes();
  const uint32_t generation = m->Shared().ega.generation;
  Driver(1);
  EXPECT_NE(m->Shared().ega.generation, generation);
  // The first two places overlap, so the old arrow must be taken away before the new background is
  // saved, or part of it would be saved too. The two near the lower right corner test the clipped
  // arrow.
  for (auto [x, y] : {std::pair{5, 7}, {6, 7}, {317, 200}, {639, 349}, {630, 340}, {0, 0}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    Host(x, y);
    ExpectArrowAt(0, x, y, background);
    Driver(2);
    EXPECT_EQ(Planes(), background);
    Driver(1);
  }
}

// Page 1 begins 0x8000 bytes into each plane. Choosing another page must clear the pointer from
// the old one and draw it on the new one.
TEST_F(MouseTest, PointerIsDrawnOnTheChosenPageWithTheRegistersUntouched) {
  FillPlanesWithNoise();
  const std::vector<uint8_t> background = Planes();
  // A full copy, taken before the driver draws. The sequencer, graphics controller and latch
  // values must match it at the end, since a program may be in the middle of its own drawing when
  // the pointer appears.
  const pc::EgaState registers = m->Shared().ega;
  Driver(0x1D, 1);
  EXPECT_EQ(Driver(0x1E).bx, 1);
  Driver(4, 0, 100, 100);
  Driver(1);
  ExpectArrowAt(1, 100, 100, background);
  EXPECT_EQ(std::memcmp(Planes().data(), background.data(), 0x8000), 0);  // page 0 of plane 0
  Driver(0x1D, 0);  // the pointer moves over to page 0
  ExpectArrowAt(0, 100, 100, background);
  EXPECT_EQ(std::memcmp(Planes().data() + 0x8000, background.data() + 0x8000, 0x8000), 0);
  // Page 0 was in use, so reading 0 back means that the refused page was not taken.
  Driver(0x1D, 2);  // no such page in this mode
  EXPECT_EQ(Driver(0x1E).bx, 0);
  const pc::EgaState& now = m->Shared().ega;
  EXPECT_EQ(std::memcmp(now.seq, registers.seq, sizeof now.seq), 0);
  EXPECT_EQ(std::memcmp(now.gc, registers.gc, sizeof now.gc), 0);
  EXPECT_EQ(std::memcmp(now.latch, registers.latch, sizeof now.latch), 0);
}

// The pointer changes just the attribute byte of its cell and leaves the character. Position 80,
// 16 is column 10, row 2, which is byte 340 of the text.
TEST_F(MouseTest, TextModePointerInvertsTheCellAttribute) {
  Start(pc::Settings{}, kTextMode);
  for (size_t i = 0; i < 4000; i += 2) {
    m->Shared().text[i] = 'x';
    m->Shared().text[i + 1] = 0x1E;
  }
  Driver(0);
  Driver(4, 0, 80, 16);  // column 10, row 2
  Driver(1);
  const size_t cell = (2 * 80 + 10) * 2;
  EXPECT_EQ(m->Shared().text[cell], 'x');
  EXPECT_EQ(m->Shared().text[cell + 1], mouse::InvertedAttribute(0x1E));
  Host(0, 0);
  EXPECT_EQ(m->Shared().text[cell + 1], 0x1E);
  EXPECT_EQ(m->Shared().text[1], mouse::InvertedAttribute(0x1E));
  Driver(2);
  EXPECT_EQ(m->Shared().text[1], 0x1E);
}

// What was saved under the pointer belongs to the old screen. The noise makes it differ from the
// cleared planes, so writing it back on hide would leave bytes that are not 0.
TEST_F(MouseTest, ModeSetSinceDrawingLeavesTheNewScreenAlone) {
  FillPlanesWithNoise();
  Driver(1);
  m->Shared().low[0x449] = kTextMode;  // the BIOS set a mode and cleared the screen
  std::memset(m->Shared().ega.planes, 0, sizeof m->Shared().ega.planes);
  Driver(2);
  for (const auto& plane : m->Shared().ega.planes)
    for (uint8_t byte : plane) ASSERT_EQ(byte, 0);
}

TEST_F(MouseTest, StateSaveAndRestoreRoundTrip) {
  // Function 0x15 tells how many bytes a state takes, 0x16 saves it to ES:DX and 0x17 restores it
  // from there.
  const uint16_t size = Driver(0x15).bx;
  ASSERT_GT(size, 0);
  RecordCalls(mouse::kMoved);
  Driver(7, 0, 10, 400);
  Driver(8, 0, 20, 300);
  Host(50, 60, 1);
  Driver(1);
  Driver(0x16, 0, 0, 0x0010, 0x1000);  // buffer at 1000:0010 in the arena
  const std::vector<uint8_t> saved(m->Direct(pc::Linear(0x1000, 0x10), size), m->Direct(pc::Linear(0x1000, 0x10), size) + size);

  // The reset and a position outside the saved ranges wipe what was saved, so the values checked
  // below can come only from the buffer.
  Driver(0);
  Host(600, 340);
  Driver(0x17, 0, 0, 0x0010, 0x1000);
  EXPECT_EQ(Position(), std::make_pair(50, 60));
  EXPECT_EQ(m->Shared().mouse.hideCounter, 0);
  EXPECT_EQ(m->Shared().mouse.pointerDrawn, 1);
  EXPECT_EQ(Driver(5, 0).bx, 1);
  calls.clear();
  // The ranges came back too: 500, 350 is held to 400, 300.
  Host(500, 350);
  ASSERT_EQ(calls.size(), 1u);  // the handler came back with its mask
  EXPECT_EQ(std::make_pair(int(calls[0].cx), int(calls[0].dx)), std::make_pair(400, 300));

  // A buffer that holds no saved state changes nothing.
  std::memset(m->Direct(pc::Linear(0x2000, 0), size), 0x5A, size);
  Driver(0x17, 0, 0, 0, 0x2000);
  EXPECT_EQ(Position(), std::make_pair(400, 300));
}

TEST_F(MouseTest, RestoreKeepsAScribbledStateWorkable) {
  const uint16_t size = Driver(0x15).bx;
  Driver(0x16, 0, 0, 0, 0x1000);
  uint8_t* buffer = m->Direct(pc::Linear(0x1000, 0), size);
  // The first two bytes stay as they were saved, since a buffer overwritten from its start is
  // refused in the test above. The rest must be taken but brought into range: the counter to 0,
  // the position to the screen corner and the page to 0.
  std::memset(buffer + 2, 0x7F, size - 2);  // every field at its largest
  Driver(0x17, 0, 0, 0, 0x1000);
  EXPECT_EQ(m->Shared().mouse.hideCounter, 0);
  EXPECT_EQ(Position(), std::make_pair(639, 349));
  EXPECT_EQ(Driver(0x1E).bx, 0);
}

// Reading an unchanged position costs 1 ms, so a program that polls in a loop sees the virtual
// clock move on. A read that reports a change costs nothing. The first read is there to give the
// second one a position to compare with.
TEST_F(MouseTest, UnchangedPositionReadLetsTimePass) {
  Driver(3);
  const pc::Time first = m->Now();
  Driver(3);
  EXPECT_EQ(m->Now() - first, pc::FromMs(1));
  Host(5, 5);
  const pc::Time afterMove = m->Now();
  Driver(3);
  EXPECT_EQ(m->Now(), afterMove);
}

// With the mouse turned off the vector is still set, so a program that calls it gets an answer. AX
// 0 means no driver, and the other registers come back as they were passed.
TEST_F(MouseTest, WithoutADriverTheVectorAnswersZeroAndDoesNothing) {
  pc::Settings settings;
  settings.mouse = false;
  Start(settings, kGraphicsMode);
  FillPlanesWithNoise();
  const std::vector<uint8_t> background = Planes();
  EXPECT_NE(m->GetIntVec(mouse::kDriverVector), 0u);
  pc::Regs r = Driver(0, 0x1234);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx, 0x1234);
  RecordCalls(0x1F);
  Driver(1);
  Host(10, 10, 1);
  r = Driver(3, 7, 8, 9);
  EXPECT_EQ(std::make_tuple(r.bx, r.cx, r.dx), std::make_tuple(7, 8, 9));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Planes(), background);
}

}  // namespace
