// The frame objects on the show's machine, without children: zones and their scaling, the
// marker, ClampScaled, the object list, the objects a frame places, the branch table and the
// view-state file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/random.h"
#include "player/drawing/drawing_state.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/objects/object_records.h"
#include "player/objects/frame_link_object.h"
#include "player/objects/run_and_branch_object.h"
#include "player/objects/sound_objects.h"
#include "player/objects/window_run_object.h"
#include "player/objects/view_state_file.h"
#include "tests/player/player_fixture.h"
#include "toolkit/services/lists/collection_kinds.h"
#include "toolkit/services/maths/real48_steps.h"
#include "toolkit/services/files/temp_names.h"
#include "toolkit/services/maths/view_math.h"

namespace {

using namespace player;

rtl::Real48 R(double v) { return rtl::ToReal48(v); }

// An object that counts its activations and its destruction.
class Probe : public FrameObject {
 public:
  // The counter is optional; when given, it must outlive the probe, since the destructor writes to
  // it.
  Probe(const ObjectBaseRecord& base, int* destroyed = nullptr) : FrameObject(base), destroyed_(destroyed) {}
  ~Probe() override {
    if (destroyed_) ++*destroyed_;
  }
  // The count goes up before the callback runs, so the callback already sees its own activation
  // counted.
  void Activate() override {
    ++activations;
    if (onActivate) onActivate();
  }

  int activations = 0;
  std::function<void()> onActivate;

 private:
  int* destroyed_;
};

// Gives the tests a view of known scale; a failed run of the show's program fails the test through
// its exit code.
class Objects : public player_test::PlayerTest {
 protected:
  // The body on the show's machine with the view at this scale and origin (0, 0).
  void InView(double scale, const std::function<void()>& body) {
    EXPECT_EQ(RunShow([&] {
                toolkit::ViewState.Scale = R(scale);
                // The fixed-point scale is derived from the same value as the real one, so that
                // the two describe the same view.
                toolkit::ViewState.FixedScale = toolkit::FixedScaleOf(R(scale));
                body();
              }),
              0);
  }
};

// The zoom is the view's scale divided by the design scale. With view 2 and design 1 the object at
// world (100, 50) stands at screen (200, 100), and its size of 20 becomes 40: x = 240 is still
// inside and 241 is not. Both edges belong to the zone, hence size plus one pixels at zoom 1.
TEST_F(Objects, TheZoneIsSizePlusOnePixelsAtTheDesignScaleAndGrowsWithTheView) {
  // This value is 2 to the power -128, so a view scale of 1 divided by it goes beyond the range of
  // a six-byte real, about 1.7e38. The zone must still come out as one that covers the screen.
  const rtl::Real48 tiny{{0x01, 0, 0, 0, 0, 0}};  // the smallest positive real
  struct Case {
    const char* what;
    rtl::Real48 design;
    double view;
    int16_t size;
    int16_t x, y;  // the point tested; the object stands at world (100, 50)
    bool hit;
  };
  // A design scale of zero or less gives zoom 1: at view 2 the zone then runs from 200 to 220, as
  // it does for an object designed at scale 2.
  const Case cases[] = {
      {"corner", R(1), 1, 20, 100, 50, true},
      {"far corner", R(1), 1, 20, 120, 70, true},
      {"right of it", R(1), 1, 20, 121, 70, false},
      {"below it", R(1), 1, 20, 120, 71, false},
      {"left of it", R(1), 1, 20, 99, 50, false},
      {"twice the scale: far corner", R(1), 2, 20, 240, 140, true},
      {"twice the scale: beyond", R(1), 2, 20, 241, 140, false},
      {"designed at twice the scale", R(2), 2, 20, 220, 120, true},
      {"designed at twice the scale: beyond", R(2), 2, 20, 221, 120, false},
      {"design scale 0 is the current one", R(0), 2, 20, 220, 120, true},
      {"design scale 0: beyond", R(0), 2, 20, 221, 120, false},
      {"negative design scale", R(-1), 2, 20, 221, 120, false},
      {"negative design scale: inside", R(-1), 2, 20, 200, 100, true},
      {"a tiny design scale covers the screen", tiny, 1, 20, 639, 349, true},
      {"negative size: to the left", R(1), 1, -10, 90, 40, true},
      {"negative size: to the right", R(1), 1, -10, 101, 50, false},
  };
  for (const Case& c : cases) {
    InView(c.view, [&] {
      // A fresh probe for each case, so the count can only be 0 or 1.
      Probe probe({c.design, 100, 50, c.size});
      probe.HitTest(c.x, c.y);
      EXPECT_EQ(probe.activations, c.hit ? 1 : 0) << c.what;
    });
  }
}

// The outer rectangle spans offsets 0 to 8 by 0 to 14, the inner one 3 to 5 by 3 to 11, in design
// pixels. Over a background of 1 a drawn pixel reads 1 ^ 12 = 13, and drawing once more brings
// back 1.
TEST_F(Objects, TheMarkerIsTwoRectanglesInColour12DrawnWithXor) {
  struct Case {
    rtl::Real48 design;
    double view;
    // It follows the same zoom as the zone: 1 for a design scale of 0 or -3 whatever the view, and
    // 2 for design 1 seen at view 2.
    int k;  // screen pixels per design pixel
  };
  for (const Case c : {Case{R(1), 1, 1}, Case{R(0), 1, 1}, Case{R(-3), 2, 1}, Case{R(1), 2, 2}}) {
    InView(c.view, [&] {
      // A colour the marker does not use, to show further down that drawing puts the caller's
      // colour back.
      graph::SetColor(3);
      const Probe probe({c.design, 50, 20, 99});  // the marker does not change with the size
      const int sx = 50 * int(c.view), sy = 20 * int(c.view), k = c.k;
      graph::SetFillStyle(graph::kSolidFill, 1);
      // A background other than 0 tells XOR from plain drawing, which would leave 12. The area
      // also holds the marker at zoom 2, which ends at (116, 68).
      graph::Bar(0, 0, 200, 100);
      DrawObjectMarker(probe);
      const auto at = [&](int dx, int dy) { return graph::GetPixel(sx + dx * k, sy + dy * k); };
      EXPECT_EQ(at(0, 0), 1 ^ 12);
      EXPECT_EQ(at(8, 14), 1 ^ 12);
      EXPECT_EQ(at(8, 0), 1 ^ 12);
      EXPECT_EQ(at(3, 3), 1 ^ 12);
      EXPECT_EQ(at(5, 11), 1 ^ 12);
      EXPECT_EQ(at(4, 7), 1);  // inside the inner rectangle
      EXPECT_EQ(at(2, 7), 1);  // between the two
      // The next screen pixel after the right edge, not the next design pixel: the lines stay one
      // pixel thick at zoom 2.
      EXPECT_EQ(graph::GetPixel(sx + 8 * k + 1, sy), 1);
      EXPECT_EQ(graph::GetColor(), 3);  // the settings as they were
      DrawObjectMarker(probe);
      // The offsets are design pixels, so at zoom 2 this looks at every second screen pixel.
      for (int dy = 0; dy <= 14; ++dy)
        for (int dx = 0; dx <= 8; ++dx) EXPECT_EQ(at(dx, dy), 1) << dx << "," << dy;
    });
  }
}

// The huge zoom sends the far edges out of range, yet drawing has to return with the near corner
// in place: 0 ^ 12 is 12 on the black screen.
TEST_F(Objects, AHostileDesignScaleDrawsAMarkerAndStops) {
  InView(1, [] {
    const Probe probe({rtl::Real48{{0x01, 0, 0, 0, 0, 0}}, 10, 10, 5});
    DrawObjectMarker(probe);
    EXPECT_EQ(graph::GetPixel(10, 10), 12);
  });
}

// Rounds to the nearest whole number and keeps the result between 1 and the given maximum.
TEST_F(Objects, ClampScaled) {
  EXPECT_EQ(ClampScaled(0.4, 639.0), 1);
  EXPECT_EQ(ClampScaled(-50.0, 639.0), 1);
  EXPECT_EQ(ClampScaled(700.0, 639.0), 639);
  // The half goes up; rounding halves to even would give 12.
  EXPECT_EQ(ClampScaled(12.5, 80.0), 13);
  EXPECT_EQ(ClampScaled(1.0, 80.0), 1);
  // The limit has to be applied before the conversion, since 1e30 fits no integer type.
  EXPECT_EQ(ClampScaled(1e30, 25.0), 25);
}

TEST_F(Objects, ScaledOffsetsRoundTheProductAsASixByteReal) {
  // 7 units at a zoom of 1/14: just below one half in binary doubles, one half as a 6-byte real.
  const double zoom = toolkit::AsReal48(1.0 / 14.0);
  // The rounding to six bytes lifts 7/14 to a full half, which rounds away from zero. In plain
  // doubles the result would be 0.
  EXPECT_EQ(ScaledOffset(zoom, 7), 1);
  EXPECT_EQ(ScaledOffset(zoom, -7), -1);
  // 6/14 is about 0.43, well below a half in either format.
  EXPECT_EQ(ScaledOffset(zoom, 6), 0);
  // The product, 3e30, is cut to this limit before it becomes an integer.
  EXPECT_EQ(ScaledOffset(1e30, 3), 70000);  // the widest zone
}

// Append hands the object over to the list: FreeAt deletes one object, and ResetFrameLists deletes
// those that remain.
TEST_F(Objects, TheListDestroysItsObjects) {
  InView(1, [] {
    int destroyed = 0;
    ActiveObjects->Append(new Probe({R(1), 0, 0, 1}, &destroyed));
    ActiveObjects->Append(new Probe({R(1), 0, 0, 1}, &destroyed));
    ActiveObjects->FreeAt(0);
    EXPECT_EQ(destroyed, 1);
    // The reset also has to come before the local counter goes away, because the second probe
    // still points to it.
    ResetFrameLists();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ActiveObjects->Count(), 0);
  });
}

// The pass covers the objects counted at its start. An object that places another must not have
// the newcomer activated by the same click.
TEST_F(Objects, TheViewersTestReachesTheObjectsThatWereThereBeforeIt) {
  InView(1, [] {
    auto* first = new Probe({R(1), 100, 100, 10});
    auto* elsewhere = new Probe({R(1), 300, 300, 10});
    // Same zone as the first probe, so the point (105, 105) would hit it if the first pass went on
    // to it.
    auto* added = new Probe({R(1), 100, 100, 10});
    first->onActivate = [&] {
      // From here on the list owns this probe.
      ActiveObjects->Append(added);
      first->onActivate = nullptr;
    };
    ActiveObjects->Append(first);
    ActiveObjects->Append(elsewhere);
    HitTestActiveObjects(105, 105);
    EXPECT_EQ(first->activations, 1);
    EXPECT_EQ(elsewhere->activations, 0);
    EXPECT_EQ(added->activations, 0);  // appended during the test: not tested
    // The second pass starts with three objects in the list and reaches the new one.
    HitTestActiveObjects(105, 105);
    EXPECT_EQ(first->activations, 2);
    EXPECT_EQ(added->activations, 1);
  });
}

// Builds objects the way a frame does, from records in a frame file, where the base fixture leaves
// the tests to construct them directly.
class PlacedObjects : public Objects {
 protected:
  // The frame interpreted unpaced; then the checks.
  void Interpret(const std::string& text, const std::function<void()>& after) {
    PutFrame("F.FRM", text);
    InView(1, [&] {
      // The order matters: the header must be read before the interpreter, which starts at the
      // first record. A failed assertion leaves just this body, so the checks are then not run.
      ASSERT_TRUE(OpenFrameStream("F.FRM"));
      ReadFrameHeader();
      InterpretFrame(false, false);
      after();
    });
  }
};

// The list keeps the order of the records, so an object's index is its record's place in the text.
// The objects that run or play something stand away from the top left corner, where the
// interpreter would start them while reading.
TEST_F(PlacedObjects, EachRecordBecomesAnObjectOfItsTypeWithItsMarker) {
  Interpret(
      "run 1.0 100 40 10 \"EDIT.EXE A.TXT\"\n"
      "run-config 1.0 200 40 10 \"SHOW.EXE\" 1\n"
      "run-branch 2.0 300 40 16 \"QUZ1.EXE 3\" 75 \"OK.FRM\" 80 \"C:\\\\FILMS\\\\NO.FRM\"\n"
      "window-run-branch 1.0 400 40 10 \"QUZ3.EXE\" -10 20 700 400 0 \"ZERO.FRM\"\n"
      "frame-link 0 0 100 50 \"NEXT.FRM\"\n"
      "window-run 1.0 500 40 10 -10 20 300 200 \"CHILD.EXE A\"\n"
      "melody 1.0 200 100 10 \"TUNE.MEL\"\n"
      "sound 1.0 300 100 10 \"HELLO.SND\"\n"
      "fill-pattern 7\n",
      [] {
        ASSERT_EQ(ActiveObjects->Count(), 8);
        // The cast gives null for an object of another type, so the assertion after it checks the
        // type and guards the uses below.
        const auto* run = dynamic_cast<RunCommandObject*>(ActiveObjects->ObjectAt(0));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Command, "EDIT.EXE A.TXT");
        EXPECT_EQ(run->X, 100);
        const auto* config = dynamic_cast<RunWithConfigObject*>(ActiveObjects->ObjectAt(1));
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->RunMode, 1);
        const auto* branch = dynamic_cast<RunAndBranchObject*>(ActiveObjects->ObjectAt(2));
        ASSERT_NE(branch, nullptr);
        // The design scale is kept as the record gives it, although the view here is at 1.
        EXPECT_EQ(rtl::ToDouble(branch->DesignScale), 2.0);
        EXPECT_EQ(branch->Size, 16);
        ASSERT_EQ(branch->Branches->Count(), 2);
        const auto* second = static_cast<const ExitBranch*>(branch->Branches->At(1));
        EXPECT_EQ(second->ExitCode, 80);
        // The frame text writes each backslash twice, and the stored name has it once.
        EXPECT_EQ(second->FrameName, "C:\\FILMS\\NO.FRM");
        const auto* window = dynamic_cast<WindowRunAndBranchObject*>(ActiveObjects->ObjectAt(3));
        ASSERT_NE(window, nullptr);
        // A corner left of the screen is kept as given; reading the record does not clip the
        // window.
        EXPECT_EQ(window->Window.x1, -10);
        EXPECT_EQ(window->Window.y2, 400);
        EXPECT_EQ(window->Branches->Count(), 1);
        const auto* link = dynamic_cast<FrameLinkObject*>(ActiveObjects->ObjectAt(4));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Zone.x2, 100);
        EXPECT_EQ(link->FrameName, "NEXT.FRM");
        const auto* windowRun = dynamic_cast<WindowRunObject*>(ActiveObjects->ObjectAt(5));
        ASSERT_NE(windowRun, nullptr);
        EXPECT_EQ(windowRun->Window.x1, -10);
        EXPECT_EQ(windowRun->Window.y2, 200);
        EXPECT_EQ(windowRun->Command, "CHILD.EXE A");
        const auto* melody = dynamic_cast<MelodyObject*>(ActiveObjects->ObjectAt(6));
        ASSERT_NE(melody, nullptr);
        EXPECT_EQ(melody->FileName, "TUNE.MEL");
        EXPECT_EQ(melody->X, 200);
        const auto* sound = dynamic_cast<SoundObject*>(ActiveObjects->ObjectAt(7));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->FileName, "HELLO.SND");
        // Each marker at its place, on the background (pixel value 0), with XOR: the frame
        // viewport's origin shift keeps world points where they are on the screen.
        for (const int x : {100, 200, 300, 400, 500}) EXPECT_EQ(graph::GetPixel(x, 40), 12) << x;
        EXPECT_EQ(FillPatternIndex, 7);  // read to the end
      });
}

// An entry counts if it lies wholly within the stated length. 22 bytes are the 14 fixed ones and
// the first entry of 8; with 29 the second entry lacks one byte and is dropped; 13 does not even
// cover the fixed part.
TEST_F(PlacedObjects, ABranchObjectHoldsTheEntriesWithinItsStatedLength) {
  struct Case {
    const char* length;
    int entries;
  };
  // The whole record is 12 + 1 + 1 + (2 + 6) + (2 + 6) = 30 bytes after its length word; what
  // follows a short length is read as the next records.
  const Case cases[] = {{"", 2}, {"length=22", 1}, {"length=29", 1}, {"length=13", 0}, {"length=31", 2}};
  for (const Case& c : cases) {
    // The zero byte after the record is the extra one that a length of 31 takes in. With the other
    // lengths it belongs to whatever the interpreter reads next.
    Interpret(std::string("run-branch 1.0 300 300 10 \"X\" 75 \"OK.FRM\" 80 \"NO.FRM\" ") + c.length +
                  "\nbytes 00\nfill-pattern 7\n",
              [&] {
                // At least one, not exactly one: the bytes left over by a short length may
                // themselves read as records.
                ASSERT_GE(ActiveObjects->Count(), 1) << c.length;
                const auto* branch = dynamic_cast<RunAndBranchObject*>(ActiveObjects->ObjectAt(0));
                ASSERT_NE(branch, nullptr);
                EXPECT_EQ(branch->Branches->Count(), c.entries) << c.length;
                // A length one byte beyond the entries passes over that byte: the frame goes on.
                if (std::string(c.length) == "length=31") {
                  EXPECT_EQ(FillPatternIndex, 7);
                }
              });
  }
}

// The command holds 80 characters and a frame name 67. If the reader stopped at those limits, the
// rest of the name would be taken for the next entry, so the intact second entry and the marker
// show that whole strings were passed over.
TEST_F(PlacedObjects, NamesLongerThanTheirFieldsAreReadWholeAndCut) {
  Interpret("run-branch 1.0 300 300 10 90:\"" + std::string(90, 'C') + "\" 75 100:\"" + std::string(100, 'N') +
                "\" 80 \"NO.FRM\"\nfill-pattern 7\n",
            [] {
              ASSERT_EQ(ActiveObjects->Count(), 1);
              const auto* branch = static_cast<RunAndBranchObject*>(ActiveObjects->ObjectAt(0));
              EXPECT_EQ(branch->Command, std::string(80, 'C'));
              ASSERT_EQ(branch->Branches->Count(), 2);
              EXPECT_EQ(static_cast<const ExitBranch*>(branch->Branches->At(0))->FrameName, std::string(67, 'N'));
              EXPECT_EQ(static_cast<const ExitBranch*>(branch->Branches->At(1))->FrameName, "NO.FRM");
              EXPECT_EQ(FillPatternIndex, 7);
            });
}

// The branch table as the run consults it, with the exit word DOS answers.
class BranchTable : public RunAndBranchObject {
 public:
  using RunAndBranchObject::RunAndBranchObject;
  using RunAndBranchObject::TakeBranch;
};

// The high byte of the exit word tells how the child ended and the low byte is its code. The word
// 0x0100 | 75 carries a code found in the table and still must not branch, because its high byte
// is not 0. The words 0x0100 and 0x0200 do the same for the entry with code 0.
TEST_F(Objects, TheFirstEntryOfTheChildsCodeWinsAndOnlyANormalEndMatches) {
  std::filesystem::create_directory("FILMS");
  PutFrame("FILMS/A.FRM", "background 1");
  // Code 75 stands in the table twice, and SECOND.FRM must never be pushed. The other names cover
  // the three forms: relative, with a drive, and from the root.
  const RunAndBranchRecord record{{R(1), 0, 0, 10},
                                  "QUZ1.EXE",
                                  {},
                                  {{75, "OK.FRM"}, {80, "C:\\OTHER\\NO.FRM"}, {75, "SECOND.FRM"}, {0, "\\ZERO.FRM"}}};
  struct Case {
    uint16_t exitWord;
    const char* pushed;  // nullptr: no branch
    bool asNamed;        // the name as the entry has it; else the frame's directory joined with it
  };
  const Case cases[] = {
      {75, "\\FILMS\\OK.FRM", false},
      {80, "C:\\OTHER\\NO.FRM", true},
      {0, "\\ZERO.FRM", true},
      {3, nullptr, false},
      {0x0100 | 75, nullptr, false},  // stopped with Ctrl-C
      {0x0100, nullptr, false},
      {0x0200, nullptr, false},  // ended by a critical error
      {0x0300 | 80, nullptr, false},
  };
  for (const Case& c : cases) {
    InView(1, [&] {
      // TakeBranch pushes the name of the next frame here, so the stack has to exist before the
      // call.
      GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
      ASSERT_TRUE(OpenFrameStream("FILMS\\A.FRM"));
      // A place that is neither the start nor the end, so that both an untouched stream and one
      // moved to its end can be recognised.
      FrameStream.Seek(30);
      FrameCommand = kStayOnFrame;
      PutHostFile("SCREEN.TMP", "x");
      BranchTable object(record);
      const bool taken = object.TakeBranch(c.exitWord, "SCREEN.TMP");
      ASSERT_EQ(taken, c.pushed != nullptr) << c.exitWord;
      if (!taken) {
        // Without a branch nothing may change: no frame pushed, the command and the stream
        // position kept, and the saved screen still on disk.
        EXPECT_EQ(GotoStack->Count(), 0);
        EXPECT_EQ(FrameCommand, kStayOnFrame);
        EXPECT_EQ(FrameStream.Pos(), 30);
        EXPECT_TRUE(std::filesystem::exists("SCREEN.TMP"));
        return;
      }
      ASSERT_EQ(GotoStack->Count(), 1);
      const std::string name(toolkit::HeapStringText(GotoStack->At(0)));
      if (c.asNamed) {
        EXPECT_EQ(name, c.pushed);
      } else {
        // The directory depends on where the test runs, so just the drive and the end of the path
        // are checked.
        EXPECT_TRUE(name.starts_with("C:\\") && name.ends_with(c.pushed)) << name;
      }
      EXPECT_EQ(FrameCommand, kLeaveFrame);
      // With the stream at its end, no further record of the frame being left is read.
      EXPECT_TRUE(FrameStream.Eof());
      // Taking the branch leaves the frame for another, so the screen saved for the run is
      // deleted.
      EXPECT_FALSE(std::filesystem::exists("SCREEN.TMP"));
      GotoStack.reset();
    });
  }
}

// Deleting a missing file sets the runtime's error result. If it stayed pending, a later and
// unrelated check would report it, so the branch has to clear it and still succeed.
TEST_F(Objects, AScreenFileAlreadyGoneLeavesNoErrorPending) {
  PutFrame("A.FRM", "");
  InView(1, [] {
    GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
    ASSERT_TRUE(OpenFrameStream("A.FRM"));
    BranchTable object({{R(1), 0, 0, 10}, "X", {}, {{0, "B.FRM"}}});
    EXPECT_TRUE(object.TakeBranch(0, "GONE.TMP"));
    EXPECT_EQ(rtl::IOResult(), 0);
    GotoStack.reset();
  });
}

// The bytes add up as 1 + 4 for the origin + 6 for the scale + 8 for the window + 6 for the factor
// + 2 for the angle = 27. Whole numbers are stored low byte first.
TEST_F(Objects, TheViewStateFileHolds27BytesOfTheView) {
  InView(2.5, [] {
    toolkit::ViewState.OriginX = -300;
    // Its two bytes differ, so a swapped byte order would show.
    toolkit::ViewState.OriginY = 0x1234;
    FrameWindow = {1, 2, 600, 300};
    FrameHeader.ObliqueAngle = 45;
    FrameHeader.ObliqueFactor = R(0.5);
    const std::string name = SaveViewStateToTempFile();
    ASSERT_EQ(name.size(), 12u);
    // The first character outside the set is the dot at position 8: eight letters come before it,
    // and A is never among them.
    EXPECT_EQ(name.find_first_not_of("BCDEFGHIJKLMNOPQRSTUVWXYZ"), 8u);
    EXPECT_TRUE(name.ends_with(".cfg"));
    const std::string bytes = HostFile(name);
    const rtl::Real48 scale = R(2.5), factor = R(0.5);
    // -300 is FED4 in 16 bits, stored as D4 FE. The braces keep the leading zero byte in the
    // string.
    std::string expected = {0, char(0xD4), char(0xFE), 0x34, 0x12};
    expected += std::string(scale.bytes.begin(), scale.bytes.end());
    // The window's corners 1, 2, 600 (0258) and 300 (012C).
    expected += std::string{1, 0, 2, 0, char(0x58), 2, char(0x2C), 1};
    expected += std::string(factor.bytes.begin(), factor.bytes.end());
    expected += std::string{45, 0};
    EXPECT_EQ(bytes, expected);
    // The frame window is shared state, so the usual one is put back for whatever runs after this.
    FrameWindow = {1, 1, 639, 329};
  });
}

// A name that is taken, by a file or by a link, must be given up for another one.
TEST_F(Objects, TheViewStateFileIsNeverWrittenThroughAnotherFileOrALink) {
  for (const bool link : {false, true}) {
    InView(1, [link] {
      // Remembering the seed makes the generator repeatable: the name drawn next is the one that
      // SaveViewStateToTempFile will try first.
      const uint32_t seed = rtl::RandSeed;
      const std::string first = toolkit::MakeTempName("cfg");
      // The link points to a file that does not exist. Creating the state file through it would
      // bring that target into being, which the check at the end looks for.
      if (link)
        std::filesystem::create_symlink("elsewhere", first);
      else
        PutHostFile(first, "mine");
      rtl::RandSeed = seed;
      // The name the generator draws first is taken: the next one is used.
      const std::string name = SaveViewStateToTempFile();
      EXPECT_NE(name, first);
      // The state went in full to the second name, not partly to the one that was taken.
      EXPECT_EQ(HostFile(name).size(), kViewStateBytes);
      EXPECT_FALSE(std::filesystem::exists("elsewhere"));
      if (!link) {
        EXPECT_EQ(HostFile(first), "mine");
      }
    });
  }
}

// Sample points, some on the outline and some just beside it, are checked at two scales; an offset
// of 6 design pixels lies 12 screen pixels from the corner at view 2.
TEST_F(Objects, TheIconsAreOutlinesInColour14ThatScaleWithTheView) {
  struct Point {
    int dx, dy;  // design pixels from the corner
    // Points are taken as drawn unless marked false; those must still show the background, which
    // proves that the shapes are not filled.
    bool drawn = true;
  };
  // Stems 12 apart joined by a beam 2 high; a head at each stem's foot.
  const Point notes[] = {{6, 0}, {18, 0}, {12, 0}, {12, 2}, {12, 1, false}, {6, 12}, {18, 12}, {2, 27}, {14, 27},
                         {3, 25, false}, {0, 25}, {10, 12, false}};
  // The face's outline, the eyes 6 apart, the cheeks, the mouth.
  const Point face[] = {{12, 0}, {24, 11}, {0, 11}, {12, 22}, {9, 8}, {15, 8}, {12, 8, false}, {3, 11}, {21, 11},
                        {12, 18}, {12, 14, false}, {12, 23, false}};
  for (const int scale : {1, 2}) {
    InView(scale, [&] {
      graph::SetColor(3);
      const FileObjectRecord record{{R(1), 50, 40, 10}, "X"};
      const MelodyObject melody(record);
      const SoundObject sound({{R(1), 150, 40, 10}, "X"});
      melody.Draw();
      sound.Draw();
      // Draw enters the frame viewport itself and has to leave it again, with the caller's colour
      // restored.
      EXPECT_FALSE(InsideFrameViewport);
      EXPECT_EQ(graph::GetColor(), 3);
      // The corners on the screen, as the frame viewport places them.
      EnterFrameViewport();
      // Inside the viewport the conversion gives coordinates relative to the frame window, while
      // GetPixel here works on the whole screen, so the window's corner is added.
      const int y = toolkit::WorldToScreenY(40) + FrameWindow.y1;
      const int notesX = toolkit::WorldToScreenX(50) + FrameWindow.x1;
      const int faceX = toolkit::WorldToScreenX(150) + FrameWindow.x1;
      LeaveFrameViewport();
      for (const Point p : notes)
        EXPECT_EQ(graph::GetPixel(notesX + p.dx * scale, y + p.dy * scale), p.drawn ? 14 : 0)
            << "notes " << p.dx << "," << p.dy << " at scale " << scale;
      for (const Point p : face)
        EXPECT_EQ(graph::GetPixel(faceX + p.dx * scale, y + p.dy * scale), p.drawn ? 14 : 0)
            << "face " << p.dx << "," << p.dy << " at scale " << scale;
      melody.Draw();  // drawn in copy mode: a second drawing stays
      EXPECT_EQ(graph::GetPixel(notesX + 6 * scale, y), 14);
    });
  }
}

// A tick covers offsets 0 to 5. From the first corner it runs towards larger x and y, from the
// second towards smaller ones, whatever the order of the corners. With x1 = 200 and x2 = 100 they
// therefore end at 205 and 95, outside the rectangle.
TEST_F(Objects, AFrameLinksTicksPointFromEachCornerAlongTheEdges) {
  struct Case {
    WorldRect zone;
    // Pixels one step past a tick, or on the side where the other corner order would draw.
    std::vector<std::pair<int, int>> ticks, not_ticks;
  };
  const Case cases[] = {
      {{100, 50, 200, 120},
       {{100, 50}, {105, 50}, {100, 55}, {100, 115}, {105, 120}, {195, 50}, {200, 55}, {195, 120}, {200, 115}},
       {{106, 50}, {100, 56}, {150, 50}, {94, 50}, {200, 125}}},
      // Corners the other way round: the ticks point outwards.
      {{200, 120, 100, 50},
       {{200, 120}, {205, 120}, {200, 125}, {200, 45}, {205, 50}, {95, 120}, {100, 125}, {95, 50}, {100, 45}},
       {{195, 120}, {200, 115}, {105, 50}}},
  };
  for (const Case& c : cases) {
    InView(1, [&] {
      graph::SetColor(3);
      const FrameLinkObject link({c.zone, "B.FRM"});
      link.Draw();
      EXPECT_FALSE(InsideFrameViewport);
      EXPECT_EQ(graph::GetColor(), 3);
      for (const auto& [x, y] : c.ticks) EXPECT_EQ(graph::GetPixel(x, y), 11) << x << "," << y;
      for (const auto& [x, y] : c.not_ticks) EXPECT_EQ(graph::GetPixel(x, y), 0) << x << "," << y;
    });
  }
}

// The drawing follows the order of the corners, but the test on a click does not. The edges count
// as inside, so (200, 120) hits and (201, 120) misses.
TEST_F(Objects, AFrameLinkReactsOnItsRectangleWhicheverWayItsCornersAreGiven) {
  std::filesystem::create_directory("FILMS");
  PutFrame("FILMS/A.FRM", "background 1");
  struct Point {
    int16_t x, y;
    bool hit;
  };
  const Point points[] = {{100, 50, true},  {200, 120, true},  {150, 85, true},  {100, 120, true},
                          {99, 50, false},  {201, 120, false}, {150, 121, false}, {150, 49, false}};
  for (const WorldRect zone : {WorldRect{100, 50, 200, 120}, WorldRect{200, 120, 100, 50}}) {
    for (const Point p : points) {
      InView(1, [&] {
        GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
        ASSERT_TRUE(OpenFrameStream("FILMS\\A.FRM"));
        // Away from the end, so that Eof can tell a hit, which moves the stream there, from a
        // miss, which leaves it alone.
        FrameStream.Seek(30);
        FrameCommand = kStayOnFrame;
        FrameLinkObject link({zone, "B.FRM"});
        link.HitTest(p.x, p.y);
        // A hit changes three things together: the pushed frame, the command and the stream. A
        // miss changes none of them.
        EXPECT_EQ(GotoStack->Count(), p.hit ? 1 : 0) << p.x << "," << p.y;
        EXPECT_EQ(FrameCommand, p.hit ? kLeaveFrame : kStayOnFrame);
        EXPECT_EQ(FrameStream.Eof(), p.hit);
        GotoStack.reset();
      });
    }
  }
}

// The directory is that of the open frame file, so the stream has to be open before the link is
// activated.
TEST_F(Objects, AFrameLinkPushesItsFrameFromTheFramesDirectoryUnlessTheNameIsAbsolute) {
  std::filesystem::create_directory("FILMS");
  PutFrame("FILMS/A.FRM", "background 1");
  struct Case {
    const char* name;
    const char* pushed;
    bool asNamed;
  };
  // A drive or a leading backslash is enough for a name to be pushed unchanged. That includes
  // D:B.FRM, which has a drive but no root.
  const Case cases[] = {{"B.FRM", "\\FILMS\\B.FRM", false}, {"C:\\OTHER\\B.FRM", "C:\\OTHER\\B.FRM", true},
                        {"\\B.FRM", "\\B.FRM", true}, {"D:B.FRM", "D:B.FRM", true}};
  for (const Case& c : cases) {
    InView(1, [&] {
      GotoStack = std::make_unique<toolkit::StrItemCollection>(5, 5);
      ASSERT_TRUE(OpenFrameStream("FILMS\\A.FRM"));
      FrameLinkObject({{0, 0, 10, 10}, c.name}).Activate();
      ASSERT_EQ(GotoStack->Count(), 1);
      const std::string name(toolkit::HeapStringText(GotoStack->At(0)));
      if (c.asNamed) {
        EXPECT_EQ(name, c.pushed);
      } else {
        EXPECT_TRUE(name.starts_with("C:\\") && name.ends_with(c.pushed)) << name;
      }
      GotoStack.reset();
    });
  }
}

// A link that reacted while its frame was being read would leave the frame at once, and the marker
// after it would never be reached. The link is just listed, and reading goes on.
TEST_F(PlacedObjects, AFrameLinkOverTheFirstTestPointWaitsForTheViewer) {
  Interpret("frame-link 0 0 100 100 \"B.FRM\"\nfill-pattern 7\n", [] {
    EXPECT_EQ(ActiveObjects->Count(), 1);
    // This test makes no stack itself, so a missing one counts as nothing pushed.
    EXPECT_TRUE(GotoStack == nullptr || GotoStack->Count() == 0);
    EXPECT_EQ(FrameCommand, kStayOnFrame);
    EXPECT_EQ(FillPatternIndex, 7);
  });
}

// The list's length is sampled at the moment the program is started: 0 means that the object ran
// before it was appended, 1 that it was already in the list. In both cases it is listed
// afterwards.
TEST_F(PlacedObjects, ASoundObjectRunsBeforeItIsListedAndAWindowRunAfter) {
  struct Case {
    const char* record;
    int listed;  // objects in the list when the program starts
  };
  const Case cases[] = {{"sound 1.0 0 0 20 \"HELLO.SND\"", 0}, {"window-run 1.0 0 0 20 80 70 400 280 \"CHILD.EXE\"", 1}};
  for (const Case& c : cases) {
    PutFrame("F.FRM", std::string(c.record) + "\nfill-pattern 7\n");
    InView(1, [&] {
      // Stays at -1 if no program is started, which matches neither case.
      int listed = -1;
      const pc::FarPtr dos = pc::M().GetIntVec(0x21);
      // The handler sits in front of the DOS interrupt and passes the call on to the earlier one,
      // so that DOS still does its work. It refers to a local variable and is therefore good for
      // this run alone.
      pc::M().SetIntVec(0x21, pc::M().RegisterHandler([&listed, dos](pc::Regs& r) {
        // Function 4Bh with subfunction 0 is the DOS call that loads and runs a program.
        if (r.ax == 0x4B00) listed = ActiveObjects->Count();
        pc::M().Call(dos, r);
      }));
      KeyAfter(100, 0x2D, 'x');  // ends the window run's wait
      ASSERT_TRUE(OpenFrameStream("F.FRM"));
      ReadFrameHeader();
      InterpretFrame(false, false);
      EXPECT_EQ(listed, c.listed) << c.record;
      EXPECT_EQ(ActiveObjects->Count(), 1) << c.record;
      EXPECT_EQ(FillPatternIndex, 7) << c.record;  // the frame goes on after the object
    });
  }
}

// A failed start goes through the same steps as a finished run: wait for a key, restore the screen
// and the viewport, delete the saved screen, and leave the frame where it was.
TEST_F(Objects, AWindowRunThatCannotStartWaitsForAKeyAndPutsTheScreenBack) {
  PutFrame("A.FRM", "background 1");
  InView(1, [] {
    ASSERT_TRUE(OpenFrameStream("A.FRM"));
    FrameStream.Seek(30);
    graph::SetFillStyle(graph::kSolidFill, 5);
    graph::Bar(0, 0, 639, 349);
    // The run is made from inside the frame viewport, and the view settings checked below show
    // that it is active again afterwards.
    EnterFrameViewport();
    // Typed while the program would run: '-' and then 'q'; PgDn ends the wait.
    KeyAfter(0, 0x0C, '-');
    KeyAfter(0, 0x10, 'q');
    // An extended key has character 0 and arrives as two codes, 0 and the scan code. If the second
    // one were left unread, the KeyPressed check would find it.
    KeyAfter(2000, 0x51, 0);
    const uint64_t start = pc::M().Now();
    WindowRunObject({{R(1), 0, 0, 10}, {100, 50, 300, 200}, "NOSUCH.EXE"}).Activate();
    // The two keys waiting from the start do not end the wait; that takes the key at 2000 ms.
    EXPECT_GE(pc::M().Now() - start, pc::FromMs(2000));  // the wait for the key
    // Of the waiting keys the last one is kept, and the key that ends the wait does not replace
    // it.
    EXPECT_EQ(FrameCommand, 'q');
    EXPECT_FALSE(textkit::KeyPressed());  // the extended key taken whole
    // The stream was not moved, so the frame can go on after the object.
    EXPECT_EQ(FrameStream.Pos(), 30);
    const graph::ViewSettings view = graph::GetViewSettings();
    EXPECT_EQ(view.x1, FrameWindow.x1);
    EXPECT_EQ(view.y2, FrameWindow.y2);
    LeaveFrameViewport();
    EXPECT_EQ(graph::GetPixel(200, 100), 5);  // inside the rectangle cleared for the run
    EXPECT_EQ(graph::GetPixel(639, 349), 5);
    // The screen saved for the run must not stay behind in the folder, even though no program ran.
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  });
}

}  // namespace
