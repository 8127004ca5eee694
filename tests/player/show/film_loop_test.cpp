// The film loop and the go-to stack, seen through the files the show opens; the interactive
// runs walk the film with the keys whose commands the control loop has.

#include "player/show/film_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/frame/frame_file.h"
#include "player/show/command_line.h"
#include "player/show/show_state.h"
#include "tests/player/player_fixture.h"
#include "toolkit/services/lists/collection_kinds.h"

namespace {

using player::PlayFilm;
using Names = std::vector<std::string>;

// Keyboard scan codes. PgUp, PgDn and Home are sent below with character 0, so for them the scan
// code is all there is to go by, while Esc and Enter also carry 27 and 13.
constexpr uint8_t kPgUpScan = 0x49, kPgDnScan = 0x51, kHomeScan = 0x47, kEscScan = 0x01, kEnterScan = 0x1C;

// The tests share the list of opened names. WatchOpens has it filled, PushWhenOpened looks at its
// last entry, and Shown turns it into the result and empties it.
class FilmLoop : public player_test::PlayerTest {
 protected:
  // S.FRM belongs to no film here. It is only pushed onto the go-to stack, so its name in a result
  // shows that the stack was followed.
  void SetUp() override {
    PlayerTest::SetUp();
    for (const char* name : {"A.FRM", "B.FRM", "C.FRM", "S.FRM"}) PutFrame(name, "colour 1\n");
  }

  // The frames a film shows (the names opened after the film itself, but for the stroked font
  // each frame loads), unattended with a delay of 100 ms unless the body before it says otherwise.
  Names Shown(const std::string& film, int16_t startFrame = 0, const std::function<void()>& before = [] {}) {
    // The defaults are set first so that the body can replace them, and the watch on opens is in
    // place before the body runs, because PushWhenOpened chains to the handler it finds.
    Names shown;
    EXPECT_EQ(RunShow([&] {
                player::AutoShow = true;
                player::AutoDelay = 100;
                WatchOpens();
                before();
                EXPECT_TRUE(PlayFilm(film, startFrame));
              }),
              0);
    EXPECT_FALSE(opened.empty());
    // Entry 0 is the film itself, so the frames begin at 1. With nothing opened the loop does not
    // run.
    for (size_t i = 1; i < opened.size(); ++i)
      if (!opened[i].ends_with(".CHR")) shown.push_back(opened[i]);
    // A test may call Shown several times, and names left over from one run would turn up in the
    // next.
    opened.clear();
    return shown;
  }

  // Pushes name onto the go-to stack when the frame trigger is opened for the first time.
  void PushWhenOpened(const std::string& trigger, const std::string& name) {
    // The handler found here is called first for each DOS call, so a name is already in the list
    // when the new handler looks for it. Call WatchOpens before this.
    const pc::FarPtr watcher = pc::M().GetIntVec(0x21);
    // The handler outlives this call and its lambda cannot change its own copies, so the flag is
    // held through a shared pointer.
    auto pushed = std::make_shared<bool>(false);
    pc::M().SetIntVec(0x21, pc::M().RegisterHandler([this, watcher, trigger, name, pushed](pc::Regs& r) {
      // 3Dh is the DOS function that opens a file. It is noted before the call because DOS returns
      // its result in AX and so overwrites AH.
      const bool open = r.ah == 0x3D;
      pc::M().Call(watcher, r);
      if (open && !*pushed && !opened.empty() && opened.back() == trigger) {
        *pushed = true;
        // The push comes while the trigger frame is being opened, so the name is waiting on the
        // stack when that frame is left. The flag keeps a second showing of the trigger from
        // pushing it again.
        player::GotoStack->Append(toolkit::NewHeapString(name));
      }
    }));
  }

  // Keys 100 ms apart, the first after 100 ms: scan code and character.
  static void Keys(const std::vector<std::pair<uint8_t, uint8_t>>& keys) {
    // The times count from this call, not from the key before: three keys come at 100, 200 and 300
    // ms.
    for (size_t i = 0; i < keys.size(); ++i) KeyAfter(100 * (i + 1), keys[i].first, keys[i].second);
  }
  // Call it from the body given to Shown, which has switched AutoShow on just before.
  static void Interactive() { player::AutoShow = false; }
  // "Продолжить" (Enter) for each of n missing-frame dialogs: Enter every 100 ms; the keys that
  // come while a frame is shown are read by it and do nothing there.
  static void GoOnAtMissingFrames(size_t n) {
    // Two Enters for each dialog leave spares for those that a shown frame swallows: n = 4 gives
    // eight, at 100 to 800 ms.
    Keys(std::vector<std::pair<uint8_t, uint8_t>>(2 * n, {kEnterScan, 13}));
  }
};

TEST_F(FilmLoop, FramesFollowTheFilm) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  EXPECT_EQ(Shown("FILM.GLB"), (Names{"A.FRM", "B.FRM", "C.FRM"}));
}

// PlayFilm still returns true for a film with no records or only empty ones, as Shown checks.
// Empty records between others are passed without an open.
TEST_F(FilmLoop, FilmsWithoutFrames) {
  PutFilm("NONE.GLB", {});
  EXPECT_EQ(Shown("NONE.GLB"), Names{});
  PutFilm("EMPTY.GLB", {"", "", ""});
  EXPECT_EQ(Shown("EMPTY.GLB"), Names{});
  PutFilm("SOME.GLB", {"", "A.FRM", "", "B.FRM"});
  EXPECT_EQ(Shown("SOME.GLB"), (Names{"A.FRM", "B.FRM"}));
}

TEST_F(FilmLoop, StartFrame) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  // Records count from 0, so 2 is the third and last. A start at or past the end falls back to the
  // first record.
  EXPECT_EQ(Shown("FILM.GLB", 2), Names{"C.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 1), (Names{"B.FRM", "C.FRM"}));
  EXPECT_EQ(Shown("FILM.GLB", 3), (Names{"A.FRM", "B.FRM", "C.FRM"}));   // the number of records
  EXPECT_EQ(Shown("FILM.GLB", -1), (Names{"A.FRM", "B.FRM", "C.FRM"}));  // 65535
}

TEST_F(FilmLoop, APartialRecordAtTheEndIsNeverRead) {
  frameasm::FilmOptions options;
  // 40 bytes would hold the five characters of B.FRM, yet the name is not opened: a record has to
  // be complete to count.
  options.last_record_bytes = 40;
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM"}, options);
  EXPECT_EQ(Shown("FILM.GLB"), Names{"A.FRM"});
}

TEST_F(FilmLoop, NamesAreResolvedAgainstTheFilmsDirectoryAndNeverCut) {
  const std::string longDirectory(70, 'D');
  std::filesystem::create_directories(Folder() / longDirectory);
  PutFilm(longDirectory + "/FILM.GLB", {"A.FRM", "\\ROOT.FRM", "C:X.FRM", std::string(60, 'N') + ".FRM"});
  // All four names are missing, since A.FRM lies in the folder above, hence four dialogs. The last
  // path has 70 + 1 + 64 = 135 characters and must arrive whole. A leading backslash or a drive
  // letter keeps the film's directory from being put in front.
  EXPECT_EQ(Shown(longDirectory + "\\FILM.GLB", 0, [] { GoOnAtMissingFrames(4); }),
            (Names{longDirectory + "\\A.FRM", "\\ROOT.FRM", "C:X.FRM", longDirectory + "\\" + std::string(60, 'N') + ".FRM"}));
}

TEST_F(FilmLoop, AMissingFilmFrameIsPassed) {
  PutFilm("FILM.GLB", {"A.FRM", "GONE.FRM", "C.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 0, [] { GoOnAtMissingFrames(1); }), (Names{"A.FRM", "GONE.FRM", "C.FRM"}));
}

// Were GONE.FRM still on the stack after its dialog, it would be tried again before B.FRM.
TEST_F(FilmLoop, AMissingStackedFrameIsRemovedFromTheStack) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 0,
                  [this] {
                    PushWhenOpened("A.FRM", "GONE.FRM");
                    GoOnAtMissingFrames(1);
                  }),
            (Names{"A.FRM", "GONE.FRM", "B.FRM"}));
}

TEST_F(FilmLoop, EndKeysDuringAnUnattendedFrameEndTheShow) {
  PutFrame("A.FRM", "delay 100\nchar 65 0 0\nchar 65 0 0\n");
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  // Both keys are sent with the same scan code, 0x0C, so it is the character that ends the show.
  // B.FRM is then never opened.
  for (uint8_t key : {'-', 'D'})
    EXPECT_EQ(Shown("FILM.GLB", 0, [key] { KeyAfter(50, 0x0C, key); }), Names{"A.FRM"}) << key;
}

TEST_F(FilmLoop, AnEmptyFilmFrameGetsTheDefaultView) {
  PutFrame("A.FRM", "origin 10 20\nscale 2\n");
  PutFrame("E.FRM", "no-header\n");
  PutFilm("FILM.GLB", {"A.FRM", "E.FRM"});
  EXPECT_EQ(RunShow([] {
              player::AutoShow = true;
              EXPECT_TRUE(PlayFilm("FILM.GLB", 0));
              EXPECT_EQ(toolkit::ViewState.OriginX, 0);
              EXPECT_EQ(toolkit::ViewState.OriginY, 0);
              EXPECT_EQ(rtl::ToDouble(toolkit::ViewState.Scale), 1.0);
              // The fixed scale counts in 1/256: 1.0 gives 256, and the 2.0 of A.FRM would have
              // left 512.
              EXPECT_EQ(toolkit::ViewState.FixedScale, 256);
            }),
            0);
}

TEST_F(FilmLoop, AnEmptyStackedFrameKeepsTheViewOfTheFrameBefore) {
  PutFrame("A.FRM", "origin 10 20\nscale 2\n");
  PutFrame("E.FRM", "no-header\n");
  PutFilm("FILM.GLB", {"A.FRM"});
  EXPECT_EQ(RunShow([this] {
              player::AutoShow = true;
              WatchOpens();
              PushWhenOpened("A.FRM", "E.FRM");
              EXPECT_TRUE(PlayFilm("FILM.GLB", 0));
              // Without this check the test would also pass if E.FRM had never been opened, since
              // the view expected is that of A.FRM.
              EXPECT_NE(std::find(opened.begin(), opened.end(), "E.FRM"), opened.end());
              EXPECT_EQ(toolkit::ViewState.OriginX, 10);
              EXPECT_EQ(toolkit::ViewState.OriginY, 20);
              EXPECT_EQ(rtl::ToDouble(toolkit::ViewState.Scale), 2.0);
              EXPECT_EQ(toolkit::ViewState.FixedScale, 512);
            }),
            0);
}

TEST_F(FilmLoop, AFilmThatCannotBeOpened) {
  EXPECT_EQ(RunShow([this] {
              WatchOpens();
              EXPECT_FALSE(PlayFilm("NONE.GLB", 0));
              // One attempt is made and no frame is looked for. The program itself still ends with
              // exit code 0.
              EXPECT_EQ(opened, Names{"NONE.GLB"});
            }),
            0);
}

// The files keep only the owner's read permission, so opening them for writing as well would be
// refused to an ordinary user.
TEST_F(FilmLoop, FilmAndFramesPlayWriteProtected) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM"});
  for (const char* name : {"FILM.GLB", "A.FRM", "B.FRM"})
    std::filesystem::permissions(Folder() / name, std::filesystem::perms::owner_read);
  EXPECT_EQ(Shown("FILM.GLB"), (Names{"A.FRM", "B.FRM"}));
}

TEST_F(FilmLoop, NextAndBackWithTheKeys) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  // PgDn, PgUp, any other key ('x'), Esc with an empty stack (stays), 'Q' (forward), '-'.
  EXPECT_EQ(Shown("FILM.GLB", 0,
                  [] {
                    Interactive();
                    // Six keys bring five names: Esc on B.FRM opens nothing, and '-' on C.FRM ends
                    // the show.
                    Keys({{kPgDnScan, 0}, {kPgUpScan, 0}, {0x2D, 'x'}, {kEscScan, 27}, {0x10, 'Q'}, {0x0C, '-'}});
                  }),
            (Names{"A.FRM", "B.FRM", "A.FRM", "B.FRM", "C.FRM"}));
}

TEST_F(FilmLoop, BackOnTheFirstRecordEndsTheShow) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 0, [] {
              Interactive();
              Keys({{kPgUpScan, 0}});
            }), Names{"A.FRM"});
}

// PgDn passes the empty record 1 on the way to C.FRM. PgUp from there lands on it and does not
// search further back to A.FRM, so C.FRM is opened again.
TEST_F(FilmLoop, BackToAnEmptyRecordShowsTheCurrentFrameAgain) {
  PutFilm("FILM.GLB", {"A.FRM", "", "C.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 0, [] {
              Interactive();
              Keys({{kPgDnScan, 0}, {kPgUpScan, 0}, {0x20, 'D'}});
            }),
            (Names{"A.FRM", "C.FRM", "C.FRM"}));
}

TEST_F(FilmLoop, LeavingAStackedFrame) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  // A branch pushed on B: Esc back to the film, Home likewise, PgUp (back) likewise.
  for (const auto& leave :
       {std::pair<uint8_t, uint8_t>{kEscScan, 27}, {kHomeScan, 0}, {0x22, 'G'}, {kPgUpScan, 0}}) {
    // The second PgDn leaves B.FRM for the stacked S.FRM. Each of the four keys then goes on to
    // C.FRM, the record after B.FRM; even PgUp does not return to B.FRM.
    EXPECT_EQ(Shown("FILM.GLB", 0,
                    [this, leave] {
                      Interactive();
                      PushWhenOpened("B.FRM", "S.FRM");
                      Keys({{kPgDnScan, 0}, {kPgDnScan, 0}, leave, {0x0C, '-'}});
                    }),
              (Names{"A.FRM", "B.FRM", "S.FRM", "C.FRM"}))
        << int(leave.first);
  }
  // Any other key leaves the stacked frame for itself again: the stack's top stays.
  EXPECT_EQ(Shown("FILM.GLB", 0,
                  [this] {
                    Interactive();
                    PushWhenOpened("B.FRM", "S.FRM");
                    // On a film frame 'x' moves forward, but here it opens S.FRM a second time.
                    // Only Esc takes the name off and lets C.FRM follow.
                    Keys({{kPgDnScan, 0}, {kPgDnScan, 0}, {0x2D, 'x'}, {kEscScan, 27}, {0x0C, '-'}});
                  }),
            (Names{"A.FRM", "B.FRM", "S.FRM", "S.FRM", "C.FRM"}));
}

TEST_F(FilmLoop, TheEndOfTheShowEmptiesTheStack) {
  PutFilm("FILM.GLB", {"A.FRM", "B.FRM", "C.FRM"});
  EXPECT_EQ(Shown("FILM.GLB", 0,
                  [this] {
                    Interactive();
                    PushWhenOpened("A.FRM", "S.FRM");
                    // 'D' on the stacked frame ends the whole show: neither S.FRM nor B.FRM is
                    // opened after it.
                    Keys({{kPgDnScan, 0}, {0x20, 'D'}});
                  }),
            (Names{"A.FRM", "S.FRM"}));
}

}  // namespace
