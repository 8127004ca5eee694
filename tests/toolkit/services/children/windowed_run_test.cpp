/*
 * Drives video interrupt calls and the child-program runner on a graphics screen, then compares
 * the four picture planes, the BIOS cursor bytes and the heap with expected values. The hook tests
 * fill the planes with noise, set a window, hook interrupt 10h and call it as a child would, so
 * that a stray write stands out. A snapshot of the planes has to be taken before the output it
 * judges, because expected pictures are worked out from it. The last tests put a FakeChild in
 * place of EXEC, and its callback records the state while the child would be running.
 */
#include "toolkit/services/children/windowed_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/memory_layout.h"
#include "platform/textkit/crt.h"
#include "tests/toolkit/services/children/children_fixture.h"
#include "toolkit/services/children/exec_shrunk.h"
#include "toolkit/services/children/program_block.h"

namespace {

using namespace toolkit;
using namespace children_test;
using Planes = std::vector<uint8_t>;

constexpr size_t kPlaneBytes = 28000;
constexpr int kCellHeight = 14;

// Absolute text cells counted from 0, with right and bottom included: 10 to 29 is 20 columns, 5 to
// 9 is 5 rows.
struct Window {
  int left, top, right, bottom;
};
constexpr Window kWindow{10, 5, 29, 9};

// Fixture whose body runs with InitWindowedRun, SetTextWindow and HookVideoBios done in that
// order; tests that need another window, or none, call RunGraphics themselves.
struct WindowHook : ChildrenTest {
  // The body in graphics mode on a screen of noise, with the hook installed for kWindow.
  void RunHooked(const std::function<void()>& body) {
    EXPECT_EQ(RunGraphics([&] {
                input_test::FillPlanesWithNoise(7);
                InitWindowedRun();
                SetTextWindow(uint8_t(kWindow.left), uint8_t(kWindow.top), uint8_t(kWindow.right),
                              uint8_t(kWindow.bottom));
                HookVideoBios();
                body();
              }),
              0);
  }
};

size_t PlaneIndex(int plane, int y, int column) { return size_t(plane) * kPlaneBytes + size_t(y * 80 + column); }

bool InsideCells(const Window& w, int y, int column) {
  const int row = y / kCellHeight;
  return column >= w.left && column <= w.right && row >= w.top && row <= w.bottom;
}

// Bytes of the visible page outside the window's cells that differ from `before`.
int ChangedOutside(const Planes& before, const Window& w) {
  const Planes now = input_test::VisiblePlanes();
  int changed = 0;
  for (int p = 0; p < 4; ++p)
    for (int y = 0; y < 350; ++y)
      for (int column = 0; column < 80; ++column)
        if (!InsideCells(w, y, column) && now[PlaneIndex(p, y, column)] != before[PlaneIndex(p, y, column)]) ++changed;
  return changed;
}

// `before` with the window moved up one text line and its bottom line filled with colour fill.
Planes ScrolledUp(Planes before, const Window& w, uint8_t fill) {
  for (int p = 0; p < 4; ++p)
    for (int y = w.top * kCellHeight; y < (w.bottom + 1) * kCellHeight; ++y)
      for (int column = w.left; column <= w.right; ++column)
        before[PlaneIndex(p, y, column)] = y < w.bottom * kCellHeight ? before[PlaneIndex(p, y + kCellHeight, column)]
                                                                      : uint8_t((fill >> p) & 1 ? 0xFF : 0x00);
  return before;
}

// Used for both absolute and window-relative cells; the type does not tell them apart, so an
// expected value must match the function that gave the cursor.
struct Cursor {
  int column, row;
  bool operator==(const Cursor&) const = default;
};
// Where the BIOS has the cursor of page 0 (absolute cells), and what the hook answers (relative).
Cursor StoredCursor() { return Cursor{pc::M().Peek(0x450), pc::M().Peek(0x451)}; }
// Function 03h gives the column in DL and the row in DH. With kWindow a stored 20,6 is answered as
// 10,1, the window's corner 10,5 being taken off.
Cursor AnsweredCursor() {
  const pc::Regs r = Video(0x0300);
  return Cursor{r.dl, r.dh};
}
// Function 02h takes the row in DH and the column in DL: column 3, row 4 is sent as 0403h.
void PlaceCursor(int column, int row) { Video(0x0200, 0, 0, uint16_t(row << 8 | column)); }

TEST_F(WindowHook, ThirtyCharactersFillTheTopRowAndGoOnAtTheLeftColumnOfTheNext) {
  RunHooked([] {
    PlaceCursor(0, 0);
    const Planes before = input_test::VisiblePlanes();
    // 20 characters fill columns 10 to 29 of row 5, and the other 10 take columns 10 to 19 of row
    // 6, which leaves the cursor at column 20.
    Teletype("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(RowText(5, 10, 29), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(RowText(6, 10, 19), "UVWXYZ0123");
    EXPECT_EQ(StoredCursor(), (Cursor{20, 6}));
    EXPECT_EQ(AnsweredCursor(), (Cursor{10, 1}));
    EXPECT_EQ(ChangedOutside(before, kWindow), 0);
  });
}

TEST_F(WindowHook, LineBreakOnTheBottomRowScrollsTheWindowOnly) {
  RunHooked([] {
    PlaceCursor(3, 4);
    const Planes before = input_test::VisiblePlanes();
    // A carriage return alone moves down and keeps the column here, so from the bottom row it
    // scrolls, and the cursor stays at 10 + 3, 5 + 4.
    Teletype("\r");
    EXPECT_EQ(input_test::VisiblePlanes(), ScrolledUp(before, kWindow, 0));
    EXPECT_EQ(StoredCursor(), (Cursor{13, 9}));
  });
}

TEST_F(WindowHook, CharacterInTheLastCellWrapsAndScrolls) {
  RunHooked([] {
    PlaceCursor(19, 4);
    Teletype("Z");
    // The scroll happens with the character itself, not with the next one, so Z has already moved
    // from row 9 to row 8.
    EXPECT_EQ(CellCharacter(29, 8), 'Z');
    EXPECT_EQ(RowText(9, 10, 29), std::string(20, ' '));
    EXPECT_EQ(StoredCursor(), (Cursor{10, 9}));
  });
}

TEST_F(WindowHook, CarriageReturnMovesDownAndLineFeedToTheLeftEdge) {
  struct Shown {
    int column, row;
    char character;
  };
  struct Case {
    const char* text;
    std::vector<Shown> cells;
    Cursor after;  // relative to the window
  };
  const std::vector<Case> cases = {
      // the pair ends on the next row's left column
      {"AB\r\nCD", {{10, 5, 'A'}, {11, 5, 'B'}, {10, 6, 'C'}, {11, 6, 'D'}}, {2, 1}},
      // line feed alone: back to the left edge of the same row
      {"AB\nC", {{10, 5, 'C'}, {11, 5, 'B'}}, {1, 0}},
      // carriage return alone: down a row in the same column
      {"AB\rC", {{10, 5, 'A'}, {11, 5, 'B'}, {12, 6, 'C'}}, {3, 1}},
  };
  for (const Case& c : cases) {
    RunHooked([&] {
      PlaceCursor(0, 0);
      Teletype(c.text);
      for (const Shown& cell : c.cells) EXPECT_EQ(CellCharacter(cell.column, cell.row), cell.character) << c.text;
      EXPECT_EQ(AnsweredCursor(), c.after) << c.text;
    });
  }
}

TEST_F(WindowHook, BackspaceBlanksTheCellBeforeTheCursorButNothingAtTheLeftEdge) {
  RunHooked([] {
    PlaceCursor(0, 2);
    Planes before = input_test::VisiblePlanes();
    Teletype("\b");
    EXPECT_EQ(input_test::VisiblePlanes(), before);
    EXPECT_EQ(AnsweredCursor(), (Cursor{0, 2}));

    Teletype("AB\b");
    EXPECT_EQ(RowText(7, 10, 11), "A ");
    EXPECT_EQ(AnsweredCursor(), (Cursor{1, 2}));
  });
}

TEST_F(WindowHook, SetCursorCountsFromTheWindowAndKeepsTheCursorInside) {
  struct Case {
    int column, row;
    Cursor stored;
    bool scrolls;
  };
  // A column beyond 19 becomes 0 of the next row however large it is: 20 and 70 act alike. So 70,4
  // turns into 0,5, which is below the bottom, scrolls once and ends at 10,9.
  const std::vector<Case> cases = {
      {0, 0, {10, 5}, false},  {19, 4, {29, 9}, false},
      {20, 0, {10, 6}, false},  // past the right edge: the next row's left column
      {0, 5, {10, 9}, true},    // below the bottom: the window scrolls
      {3, 20, {13, 9}, true},   // far below: one scroll, then kept on the bottom row
      {70, 4, {10, 9}, true},   // next row below the bottom
  };
  for (const Case& c : cases) {
    RunHooked([&] {
      const Planes before = input_test::VisiblePlanes();
      const pc::Regs asked = [&] {
        pc::Regs r;
        r.ax = 0x0200;
        r.bx = 0x0300;  // another page: ignored
        r.dx = uint16_t(c.row << 8 | c.column);
        return r;
      }();
      pc::Regs r = asked;
      rtl::Intr(0x10, r);
      // The child gets its DX back as it was, even when the cursor was put elsewhere.
      EXPECT_EQ(r.dx, asked.dx) << c.column << "," << c.row;
      EXPECT_EQ(StoredCursor(), c.stored) << c.column << "," << c.row;
      EXPECT_EQ(input_test::VisiblePlanes(), c.scrolls ? ScrolledUp(before, kWindow, 0) : before)
          << c.column << "," << c.row;
    });
  }
}

TEST_F(WindowHook, ScrollCallsAreMovedIntoTheWindow) {
  struct Case {
    uint16_t cx, dx;  // the child's corners, relative to the window
    Window scrolled;
  };
  // The high byte is the row and the low byte the column. 0305h is row 3, column 5, which the
  // window's corner shifts to 15,8; 1E64h is row 30, column 100, which is cut to 29,9.
  const std::vector<Case> cases = {
      {0x0000, 0x184F, kWindow},         // "the whole screen"
      {0x0305, 0x1E64, {15, 8, 29, 9}},  // rows 3..30, columns 5..100
      {0x1E64, 0x1E64, {29, 9, 29, 9}},  // wholly beyond: the bottom-right cell
  };
  for (const Case& c : cases) {
    RunHooked([&] {
      const Planes before = input_test::VisiblePlanes();
      const pc::Regs r = Video(0x0601, 0x0400, c.cx, c.dx);  // up one line, filled with colour 4
      EXPECT_EQ(r.cx, c.cx);
      EXPECT_EQ(r.dx, c.dx);
      EXPECT_EQ(input_test::VisiblePlanes(), ScrolledUp(before, c.scrolled, 4)) << std::hex << c.cx;
    });
  }
}

TEST_F(WindowHook, ModeAndPaletteCallsAreRefusedAndGetModeAnswersTheSignature) {
  RunHooked([] {
    const Planes before = input_test::VisiblePlanes();
    const auto palette = pc::M().Shared().ega.palette;
    Video(0x0003);          // text mode
    Video(0x0B00, 0x0001);  // border
    Video(0x1000, 0x3F00);  // palette register 0 := 3Fh
    EXPECT_EQ(pc::M().Peek(0x449), 0x10);
    EXPECT_EQ(input_test::VisiblePlanes(), before);
    EXPECT_EQ(pc::M().Shared().ega.palette, palette);

    const pc::Regs mode = Video(0x0F00);
    EXPECT_EQ(mode.al, 0x10);
    EXPECT_EQ(mode.ah, 80);
    // CX and DX carry the signature that shows a program the hook is there; once unhooked, the
    // same call leaves CX at 0.
    EXPECT_EQ(mode.cx, kWindowHookCx);
    EXPECT_EQ(mode.dx, kWindowHookDx);
  });
}

TEST_F(WindowHook, CharacterWritesUseTheCursorInTheWindow) {
  RunHooked([] {
    PlaceCursor(2, 1);
    Video(0x0A41, 0x000F, 3);  // three 'A's
    // Relative 2,1 is screen cell 12,6, so the letters stand in columns 12 to 14, and the noise
    // around them reads as '?'.
    EXPECT_EQ(RowText(6, 11, 16), "?AAA??");
  });
}

TEST_F(WindowHook, BeforeAnyWindowIsSetOutputStaysInTheTopLeftCell) {
  EXPECT_EQ(RunGraphics([] {
              input_test::FillPlanesWithNoise(3);
              InitWindowedRun();
              HookVideoBios();
              const Planes before = input_test::VisiblePlanes();
              PlaceCursor(5, 5);
              EXPECT_EQ(StoredCursor(), (Cursor{0, 0}));
              Teletype("Hello,\r\nworld");
              Video(0x0601, 0, 0, 0x184F);
              EXPECT_EQ(ChangedOutside(before, Window{0, 0, 0, 0}), 0);
            }),
            0);
}

TEST_F(WindowHook, WindowCornersArePutInOrderAndKeptOnTheScreen) {
  struct Case {
    uint8_t left, top, right, bottom;
    Window window;
  };
  // 255,255 to 0,0 becomes the full screen, and 90,30 to 85,26, wholly off it, shrinks to the last
  // cell.
  const std::vector<Case> cases = {
      {10, 5, 29, 9, {10, 5, 29, 9}},   {29, 9, 10, 5, {10, 5, 29, 9}},     {70, 20, 200, 100, {70, 20, 79, 24}},
      {255, 255, 0, 0, {0, 0, 79, 24}}, {90, 30, 85, 26, {79, 24, 79, 24}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunGraphics([&] {
                input_test::FillPlanesWithNoise(5);
                InitWindowedRun();
                SetTextWindow(c.left, c.top, c.right, c.bottom);
                const Window& w = c.window;
                std::vector<int> mirror;
                for (uint32_t i = 0; i < 4; ++i) mirror.push_back(pc::M().Peek(kChildWindowMirror + i));
                EXPECT_EQ(mirror, (std::vector<int>{w.left, w.top, w.right, w.bottom})) << int(c.left);

                HookVideoBios();
                const Planes before = input_test::VisiblePlanes();
                PlaceCursor(0, 0);
                EXPECT_EQ(StoredCursor(), (Cursor{w.left, w.top}));
                Teletype(std::string(200, 'x') + "\r\n\r\n");
                EXPECT_EQ(ChangedOutside(before, w), 0) << int(c.left);
              }),
              0);
  }
}

TEST_F(WindowHook, UnhookingGivesBackTheVectorFoundAtStart) {
  EXPECT_EQ(RunGraphics([] {
              const pc::FarPtr bios = rtl::GetIntVec(0x10);
              InitWindowedRun();
              HookVideoBios();
              EXPECT_NE(rtl::GetIntVec(0x10), bios);
              UnhookVideoBios();
              EXPECT_EQ(rtl::GetIntVec(0x10), bios);
              EXPECT_EQ(Video(0x0F00).cx, 0);
            }),
            0);
}

// ---- ExecShrunk and the window run, with EXEC answered by a stand-in child

TEST_F(ChildrenTest, ExecShrunkLeavesTheChildAllButEightKilobytesAboveTheHeap) {
  // 2 and 8 are the DOS errors for a missing file and for too little memory; the block and the
  // heap must be restored after a failure as after a success.
  for (const uint16_t error : {0, 2, 8}) {
    EXPECT_EQ(Run([error] {
                rtl::GetMem(1000);
                const uint16_t block = ProgramBlockParagraphs();
                const pc::FarPtr heapEnd = rtl::HeapEnd();
                const uint32_t top = pc::LinearOf(rtl::HeapPtr()) + 8192;
                uint16_t blockDuring = 0;
                uint32_t heapEndDuring = 0;
                FakeChild child([&](const ExecCall&) {
                  // The shrunk sizes exist only while EXEC runs, so they are noted inside the
                  // callback.
                  blockDuring = ProgramBlockParagraphs();
                  heapEndDuring = pc::LinearOf(rtl::HeapEnd());
                  return error;
                });
                ExecShrunk("C:\\GAMES\\CHILD.EXE", " 1 2");
                ASSERT_EQ(child.Calls().size(), 1u);
                EXPECT_EQ(child.Calls()[0].program, "C:\\GAMES\\CHILD.EXE");
                EXPECT_EQ(child.Calls()[0].tail, " 1 2");
                // Adding 15 rounds up to whole 16-byte paragraphs: 100001 bytes need 6251.
                EXPECT_EQ(blockDuring, (top - rtl::BlockLinear(0) + 15) / 16);
                EXPECT_EQ(heapEndDuring, top);
                EXPECT_EQ(rtl::DosError, error);
                EXPECT_EQ(ProgramBlockParagraphs(), block);
                EXPECT_EQ(rtl::HeapEnd(), heapEnd);
              }),
              0);
  }
}

TEST_F(WindowHook, WindowRunShowsTheChildsTextInTheWindow) {
  EXPECT_EQ(RunGraphics([] {
              input_test::FillPlanesWithNoise(9);
              const pc::FarPtr bios = rtl::GetIntVec(0x10);
              InitWindowedRun();
              const Planes before = input_test::VisiblePlanes();
              // Starts as the opposite of what is expected, so a callback that never ran cannot
              // pass.
              bool direct = true;
              Cursor start{};
              FakeChild child([&](const ExecCall&) {
                direct = textkit::DirectVideo();
                start = StoredCursor();
                Video(0x0003);  // a child setting text mode
                Teletype("QUZ\r\nok");
                return 0;
              });
              RunInTextWindow(40, 12, 59, 15, "C:\\QUZ1.EXE 3 DIFF");
              ASSERT_EQ(child.Calls().size(), 1u);
              EXPECT_EQ(child.Calls()[0].program, "C:\\QUZ1.EXE");
              // The command line is split at its first space, which goes to neither part.
              EXPECT_EQ(child.Calls()[0].tail, "3 DIFF");
              EXPECT_FALSE(direct);
              EXPECT_FALSE(textkit::DirectVideo());
              EXPECT_EQ(start, (Cursor{40, 12}));
              EXPECT_EQ(RowText(12, 40, 42), "QUZ");
              EXPECT_EQ(RowText(13, 40, 41), "ok");
              EXPECT_EQ(ChangedOutside(before, Window{40, 12, 59, 15}), 0);
              EXPECT_EQ(rtl::GetIntVec(0x10), bios);
              EXPECT_EQ(rtl::DosError, 0);
            }),
            0);
}

}  // namespace
