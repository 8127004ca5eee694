// Paths of the show, quiet deletion, the plotter-sheet skipper and the saved mouse states.

#include <gtest/gtest.h>

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "player/frame/frame_reader.h"
#include "player/frame/plotter_skip.h"
#include "player/show/mouse_states.h"
#include "player/show/show_paths.h"
#include "tests/player/player_fixture.h"

namespace {

using player::DirectoryPart;
using player::ResolveRelativePath;

// The result runs up to and including the last backslash or colon, so "C:NAME" gives "C:". A dot
// ends nothing: "A.DIR\SUB\" comes back whole. With neither separator the result is empty.
TEST(ShowPaths, DirectoryPart) {
  EXPECT_EQ(DirectoryPart("C:\\FILMS\\FILM.GLB"), "C:\\FILMS\\");
  EXPECT_EQ(DirectoryPart("C:NAME"), "C:");
  EXPECT_EQ(DirectoryPart("NAME"), "");
  EXPECT_EQ(DirectoryPart("\\FILM.GLB"), "\\");
  EXPECT_EQ(DirectoryPart("A.DIR\\SUB\\"), "A.DIR\\SUB\\");
  EXPECT_EQ(DirectoryPart(""), "");
}

// The directory goes in front as it stands, with no separator added, so it must bring its own
// trailing backslash, as DirectoryPart returns it. An empty directory leaves the name alone.
TEST(ShowPaths, ResolveRelativePath) {
  struct Case {
    const char* directory;
    const char* name;
    const char* resolved;
  };
  const Case cases[] = {
      {"C:\\FILMS\\", "FRAME1.FRM", "C:\\FILMS\\FRAME1.FRM"},
      {"C:\\FILMS\\", "D:FRAME1.FRM", "D:FRAME1.FRM"},       // a drive letter and colon
      {"C:\\FILMS\\", "SUB:X", "SUB:X"},                     // a colon anywhere
      {"C:\\FILMS\\", "\\TOP\\F.FRM", "\\TOP\\F.FRM"},       // from the root
      {"C:\\FILMS\\", "SUB\\F.FRM", "C:\\FILMS\\SUB\\F.FRM"},
      {"", "FRAME1.FRM", "FRAME1.FRM"},
      {"", "\\F.FRM", "\\F.FRM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveRelativePath(c.directory, c.name), c.resolved) << c.name;
}

// 104 characters of directory and 94 of name make a path of 198, which must come through joining
// and splitting whole.
TEST(ShowPaths, NamesAreNeverCut) {
  const std::string directory = "C:\\" + std::string(100, 'D') + "\\";
  const std::string name = std::string(90, 'N') + ".FRM";
  EXPECT_EQ(ResolveRelativePath(directory, name), directory + name);
  EXPECT_EQ(DirectoryPart(directory + name), directory);
}

// Where the skipper leaves a stream made of raw items.
struct SkipResult {
  // Byte offset of the reader after the skip, counted from the first item.
  int32_t position;
  bool ended;
  // Size of the whole stream, where the position must stand once ended is set.
  int32_t size;
};

class ShowServices : public player_test::PlayerTest {
 protected:
  SkipResult SkipAt(const std::string& text) {
    PutFrame("SHEET.FRM", "no-header\n" + text);
    // Zeroed first, because a failed ASSERT_TRUE returns from the lambda only and the result is
    // still handed back.
    SkipResult result{};
    EXPECT_EQ(RunShow([&] {
                ASSERT_TRUE(player::OpenFrameStream("SHEET.FRM"));
                player::FrameReader in(player::FrameStream);
                player::SkipPlotterBlock(in);
                // Read here because the reader lives no longer than this lambda.
                result = {in.Pos(), in.Ended(), player::FrameStream.Size()};
              }),
              0)
        << text;
    return result;
  }
};

TEST_F(ShowServices, DeleteFileQuietLeavesNoErrorPending) {
  PutHostFile("GONE.TMP", "x");
  EXPECT_EQ(RunShow([] {
              player::DeleteFileQuiet("GONE.TMP");
              EXPECT_EQ(rtl::IOResult(), 0);
              // A file that never existed: the failed delete must be swallowed too, or its error
              // would surface at the next IOResult of some unrelated operation.
              player::DeleteFileQuiet("NEVER.TMP");
              EXPECT_EQ(rtl::IOResult(), 0);
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "GONE.TMP"));
}

TEST_F(ShowServices, SkipPlotterBlock) {
  struct Case {
    std::string text;
    int32_t position;
    bool ended;
  };
  // Positions add up from the 29 bytes of a sheet without formulas or points. A formula takes its
  // length plus one byte and a point takes 12, so the third case is 29 + 6 + 8 + 12 = 55. Items
  // after the sheet stay unread. Data that doesn't begin with the expected sheet leaves the reader
  // at 0; a sheet that is recognised but damaged ends the stream.
  const Case cases[] = {
      {"sheet\nend\n", 29, false},                                   // the default sheet
      {"sheet\nformula \"X1*2\"\npoint 1 2\nend\nword 7\n", 29 + 5 + 12, false},
      {"sheet\nformula \"12345\"\nformula \"1234567\"\npoint 1 2\nend\n", 55, false},
      {"word -32009 4\n", 0, false},                                 // no sheet: stays
      {"", 0, false},                                                // an empty stream
      {"bytes c8 01 02 03\n", 0, false},                             // a length of 200, 3 bytes left
      {"sheet\nid \"Vezeze\"\nend\n", 0, false},                     // another identifier
      {"sheet\nformula-count 21\nend\n", 0, true},                   // counts out of range
      {"sheet\nformula-count -1\nend\n", 0, true},
      {"sheet\npoint-count 101\nend\n", 0, true},
      {"sheet\npoint-count 3\npoint 1 1\nend\n", 0, true},           // points past the end
      {"sheet\nformula \"X1\"\nend\ncut 1\n", 0, true},              // a formula cut short
      {"sheet\nend\ncut 1\n", 0, true},                              // the scales cut short
  };
  for (const Case& c : cases) {
    const SkipResult result = SkipAt(c.text);
    EXPECT_EQ(result.ended, c.ended) << c.text;
    // For an ended stream the table's position is not used: the reader must stand at the very end.
    EXPECT_EQ(result.position, c.ended ? result.size : c.position) << c.text;
  }
}

TEST_F(ShowServices, MouseStatesAreRestoredOnlyWhenBothWereSaved) {
  EXPECT_EQ(RunShow([] {
              ASSERT_TRUE(player::DetectMouseDriver());
              player::MouseStateBuffers = {};
              player::MouseStateBuffers.textMode = player::SaveMouseDriverState();
              // Zero in a buffer means that no state was saved there.
              ASSERT_NE(player::MouseStateBuffers.textMode, 0u);
              pc::Regs move;
              // Mouse function 4 puts the pointer at cx, dx; function 3, used below, reads it back
              // into the same registers.
              move.ax = 4;
              move.cx = 100;
              move.dx = 80;
              pc::M().Intr(0x33, move);
              player::RestoreTextMouse();  // only the text state: nothing happens
              pc::Regs where;
              where.ax = 3;
              pc::M().Intr(0x33, where);
              EXPECT_EQ(where.cx, 100);
              // This second state is saved with the pointer at 100, so finding 320 afterwards
              // proves that the text-mode state was the one restored.
              player::MouseStateBuffers.graphicsMode = player::SaveMouseDriverState();
              player::RestoreTextMouse();
              pc::Regs after;
              after.ax = 3;
              pc::M().Intr(0x33, after);
              EXPECT_EQ(after.cx, 320);  // back where the first saved state had it
              // The buffers are global, so they are emptied again for whatever runs next.
              player::MouseStateBuffers = {};
            }),
            0);
}

}  // namespace
