// The go-to stack seen from the control loop: leaving a branch, emptying the stack, going back,
// and the unattended show, which leaves a stacked frame after its delay instead of showing it
// again and again. Names are pushed onto GotoStack directly, as a branch object pushes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "player/show/command_line.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "player/view/control_loop.h"
#include "tests/player/controls_fixture.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace {

using Names = std::vector<std::string>;
using controls_test::keys::Char;
using ui_test::keys::kEsc;

constexpr int kFilmRecords = 3;

void Push(const Names& names) {
  for (const std::string& name : names) player::GotoStack->Append(toolkit::NewHeapString(name));
}

Names Stack() {
  Names names;
  for (int16_t i = 0; i < player::GotoStack->Count(); ++i)
    names.emplace_back(toolkit::HeapStringText(player::GotoStack->At(i)));
  return names;
}

class GoToStack : public controls_test::ControlsTest {
 protected:
  // The control loop left on the second of three film records with the names on the go-to
  // stack; the stack afterwards, and whether the film then stands at its end.
  void ExpectLeaving(const Names& stack, const std::function<void()>& leave, const Names& after, bool endOfFilm) {
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm(Names(kFilmRecords, "F.FRM"), 1);
                Push(stack);
                leave();
                EXPECT_EQ(Stack(), after);
                EXPECT_EQ(rtl::FilePos(player::FilmFile), endOfFilm ? kFilmRecords : 2);
              }),
              0);
  }

  // The background colours of the frames an unattended film of A (blue) and B (red) shows,
  // 100 ms each, sampled every 100 ms from 50 ms on while the show goes on. S is pushed onto the
  // go-to stack at 50 ms, while A is on the screen; the key is typed at keyAtMs.
  std::vector<int> UnattendedColours(std::string_view stackedFrame, uint8_t key = 0, uint32_t keyAtMs = 0) {
    std::vector<int> colours;
    EXPECT_EQ(RunShow([&] {
                PutFrame("A.FRM", "background 1\n");
                PutFrame("B.FRM", "background 4\n");
                PutFrame("S.FRM", stackedFrame);
                PutFilm("FILM.GLB", {"A.FRM", "B.FRM"});
                player::AutoShow = true;
                player::AutoDelay = 100;
                ui_test::AtTime(50, [] { player::GotoStack->Append(toolkit::NewHeapString("S.FRM")); });
                for (uint32_t ms = 50; ms < 1000; ms += 100)
                  ui_test::AtTime(ms, [&colours] { colours.push_back(graph::GetBkColor()); });
                if (key != 0) ui_test::AtTime(keyAtMs, [key] { textkit::StuffKey(key); });
                EXPECT_TRUE(player::PlayFilm("FILM.GLB", 0));
              }),
              0);
    return colours;
  }
};

TEST_F(GoToStack, KeysOnAStackedFrame) {
  struct Case {
    const char* name;
    Names stack;
    uint16_t key;
    uint8_t leaves;  // 'x': the key stays on the frame and the 'x' after it leaves
    Names after;
    bool endOfFilm;
  };
  const Case cases[] = {
      {"Esc leaves the branch", {"S1", "S2"}, kEsc, player::kLeaveBranch, {"S1"}, false},
      {"Esc without a branch stays", {}, kEsc, 'x', {}, false},
      {"Home empties the stack", {"S1", "S2"}, 0x4700, player::kStackEmptied, {}, false},
      {"G empties the stack", {"S1", "S2"}, Char('G'), player::kStackEmptied, {}, false},
      {"back leaves the branch", {"S1", "S2"}, controls_test::keys::kPgUp, player::kLeaveBranch, {"S1"}, false},
      {"forward keeps the branch", {"S1"}, controls_test::keys::kPgDn, player::kLeaveFrame, {"S1"}, false},
      {"another key keeps it", {"S1"}, Char('x'), 'x', {"S1"}, false},
      {"- ends the show", {"S1", "S2"}, Char('-'), player::kEndShow, {}, true},
      {"D ends the show", {"S1"}, Char('D'), player::kEndShowD, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLeaving(
        c.stack,
        [&] {
          ui_test::InputPlan().Key(c.key).Key(Char('x'));
          player::ControlFrame();
          EXPECT_EQ(player::FrameCommand, c.leaves);
        },
        c.after, c.endOfFilm);
  }
}

TEST_F(GoToStack, BackWithoutABranch) {
  struct Case {
    int current;
    uint8_t leaves;
    int filmPosition;  // the record the film loop reads next
  };
  // On the first record back ends the show; later it goes to the record before.
  const Case cases[] = {{0, player::kEndShowD, kFilmRecords}, {1, player::kLeaveFrame, 0}, {2, player::kLeaveFrame, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                OpenFilm(Names(kFilmRecords, "F.FRM"), c.current);
                ui_test::InputPlan().Key(controls_test::keys::kPgUp);
                player::ControlFrame();
                EXPECT_EQ(player::FrameCommand, c.leaves);
                EXPECT_EQ(rtl::FilePos(player::FilmFile), c.filmPosition);
              }),
              0);
  }
}

TEST_F(GoToStack, AnUnattendedFrameLeavesTheStackMoving) {
  struct Case {
    const char* name;
    Names stack;
    int16_t shownIndex;  // the stack's index of the frame shown; -1 for a film frame
    uint8_t command;     // what the drawing left in FrameCommand
    Names after;
    bool endOfFilm;
  };
  const Case cases[] = {
      {"a stacked frame is shown once", {"S"}, 0, player::kStayOnFrame, {}, false},
      {"the one below stays", {"S1", "S2"}, 1, player::kStayOnFrame, {"S1"}, false},
      {"a branch taken while it was drawn is followed", {"S", "T"}, 0, player::kLeaveFrame, {"T"}, false},
      {"a branch from a film frame is followed", {"T"}, -1, player::kLeaveFrame, {"T"}, false},
      {"Esc on a stacked frame", {"S1", "S2"}, 1, player::kLeaveBranch, {"S1"}, false},
      {"Esc on a film frame drops its branch", {"T"}, -1, player::kLeaveBranch, {}, false},
      {"Esc drops the branch taken while drawing", {"S", "T"}, 0, player::kLeaveBranch, {}, false},
      {"- ends the show", {"S", "T"}, 0, player::kEndShow, {}, true},
      {"D ends the show", {"S"}, -1, player::kEndShowD, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLeaving(
        c.stack,
        [&] {
          player::StackedFrameIndex = c.shownIndex;
          player::AutoShow = true;
          player::AutoDelay = 100;
          player::FrameCommand = c.command;
          player::ControlFrame();
        },
        c.after, c.endOfFilm);
  }
}

TEST_F(GoToStack, TheUnattendedDelayIsClampedToSixteenBits) {
  struct Case {
    int32_t delay;
    uint64_t ms;
  };
  const Case cases[] = {{-5, 0}, {0, 0}, {250, 250}, {65535, 65535}, {65536, 65535}, {200000, 65535}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    EXPECT_EQ(RunShow([&] {
                ShowFrame();
                player::AutoShow = true;
                player::AutoDelay = c.delay;
                const pc::Time start = pc::M().Now();
                player::ControlFrame();
                const uint64_t waited = pc::ToMs(pc::M().Now() - start);
                EXPECT_GE(waited, c.ms);
                EXPECT_LT(waited, c.ms + 20);
              }),
              0);
  }
}

TEST_F(GoToStack, AnUnattendedFilmShowsAStackedFrameOnceAndGoesOn) {
  EXPECT_EQ(UnattendedColours("background 2\n"), (std::vector<int>{1, 2, 4}));
  // S draws for 200 ms: a character every 100 ms. Esc read after its first character stops it
  // and leaves the branch; '-' and 'D' end the show after it.
  constexpr const char* kSlowFrame = "background 2\ndelay 100\nchar 65 0 0\nchar 65 0 0\n";
  EXPECT_EQ(UnattendedColours(kSlowFrame), (std::vector<int>{1, 2, 2, 2, 4}));
  EXPECT_EQ(UnattendedColours(kSlowFrame, 27, 150), (std::vector<int>{1, 2, 2, 4}));
  EXPECT_EQ(UnattendedColours(kSlowFrame, '-', 150), (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(UnattendedColours(kSlowFrame, 'D', 150), (std::vector<int>{1, 2, 2, 2}));
}

}  // namespace
