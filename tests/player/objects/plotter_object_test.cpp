// The plotter object on the show's machine: its icon, the sheet it reads from the frame stream at
// each activation, and what it puts back when the plotter closes: the screen, the stream's
// position, the frame viewport, the mouse range and the frame's stroked font.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_reader.h"
#include "player/frame/frame_records.h"
#include "player/drawing/frame_viewport.h"
#include "player/objects/object_records.h"
#include "player/objects/object_list.h"
#include "player/objects/plotter_object.h"
#include "player/view/show_cursor.h"
#include "player/show/show_state.h"
#include "tests/support/plotter_fixture.h"
#include "tests/support/sheet_test_support.h"
#include "tests/support/input_fixture.h"
#include "tools/frameasm/assembler.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter_test {
namespace {

using player::PlotterObject;

// A frame of one plotter object at (50, 50) with a zone of 20 pixels, its sheet, and a record
// after it. In the frame viewport (from (1, 1)) the object's corner is the screen point (50, 50).
std::string FrameWithSheet(const std::string& sheetLines) {
  return "plotter 1.0 50 50 20\n" + sheetLines + "end\ncolour 4\n";
}

class PlotterObjectTest : public PlotterTest {
 protected:
  // Inside a body: the frame written and opened, its object's record read from the stream (which
  // then stands at the record after it), the frame picture drawn.
  player::PlotterObjectRecord ReadObjectRecord(const std::string& frame) {
    const std::vector<uint8_t> bytes = frameasm::Assemble(frame);
    PutHostFile("P.FRM", std::string(bytes.begin(), bytes.end()));
    toolkit::InitViewMath();
    toolkit::ViewState = {};
    player::InsideFrameViewport = false;
    EXPECT_TRUE(player::OpenFrameStream("P.FRM"));
    player::ReadFrameHeader();
    player::FrameReader in(player::FrameStream);
    EXPECT_EQ(in.Word(), -32020);  // the plotter object's record
    const player::PlotterObjectRecord record = player::ReadPlotterObject(in);
    StartScreenState();
    DrawFramePicture();
    return record;
  }

  // The same, the object made of the record and drawn.
  std::unique_ptr<PlotterObject> PlaceObject(const std::string& frame) {
    auto object = std::make_unique<PlotterObject>(ReadObjectRecord(frame));
    object->Draw();
    return object;
  }

  // Activated with the plan's input; the plotter screen starts at once.
  void Activate(PlotterObject& object, const std::function<void(InputPlan&)>& plan) {
    InputPlan input;
    plan(input);
    object.Activate();
  }
};

// Placed as the frame is read: drawn, then hit-tested at (5, 5) of the frame viewport before it
// joins the list, so a plotter whose zone covers that point opens while the list lacks it.
TEST_F(PlotterObjectTest, PlacedItIsDrawnThenOpensAtOnceWhenItsZoneCoversTheFirstTestPoint) {
  const struct {
    int x, y;
    bool opens;
  } cases[] = {{0, 0, true}, {50, 50, false}};
  for (const auto& c : cases) {
    std::vector<int> countsWhileOpen;
    int countAfter = -1;
    bool iconAfter = false;
    RunUi([&] {
      const std::string frame = "plotter 1.0 " + std::to_string(c.x) + " " + std::to_string(c.y) + " 20\nend\n";
      const player::PlotterObjectRecord record = ReadObjectRecord(frame);
      player::ResetFrameLists();
      InputPlan input;
      input.Pause(300).Then([&] { countsWhileOpen.push_back(player::ActiveObjects->Count()); });
      input.Key(keys::kEsc);
      player::EnterFrameViewport();
      player::PlacePlotterObject(record);
      countAfter = player::ActiveObjects->Count();
      player::LeaveFrameViewport();
      const std::vector<uint8_t> planes = PagePlanes(0);
      const int x = c.x + 10, y = c.y + 12;  // the rectangle's far corner
      iconAfter = input_test::Pixel(planes, x, y) == (FramePictureColour(x, y) ^ 12);
      player::FrameStream.Close();
      player::ResetFrameLists();
    });
    EXPECT_EQ(countsWhileOpen, c.opens ? std::vector<int>{0} : std::vector<int>{}) << c.x;
    EXPECT_EQ(countAfter, 1) << c.x;
    EXPECT_TRUE(iconAfter) << c.x;
  }
}

TEST_F(PlotterObjectTest, TheIconIsAnXorDrawing) {
  RunUi([&] {
    auto object = PlaceObject(FrameWithSheet(""));
    const std::vector<uint8_t> withIcon = PagePlanes(0);
    const struct {
      int x, y, xored;
    } pixels[] = {{50, 50, 12}, {60, 62, 12}, {53, 52, 10}, {53, 59, 10}, {55, 55, 10}, {52, 52, 0}, {61, 50, 0}};
    for (const auto& p : pixels)
      EXPECT_EQ(input_test::Pixel(withIcon, p.x, p.y), FramePictureColour(p.x, p.y) ^ p.xored) << p.x << "," << p.y;
    DrawFramePicture();
    const std::vector<uint8_t> without = PagePlanes(0);
    object->Draw();
    object->Draw();
    EXPECT_TRUE(PagePlanes(0) == without);
    player::FrameStream.Close();
  });
}

// Offsets are whole units times the zoom as a 6-byte real, then truncated: at design scale 0.3
// (zoom 3.33..) 3, 9 and 12 units come to 10, 30 and 40 pixels, not one pixel short.
TEST_F(PlotterObjectTest, TheIconsOffsetsAreSixByteRealProducts) {
  RunUi([&] {
    auto object = PlaceObject("plotter 0.3 50 50 20\nend\n");
    const std::vector<uint8_t> withIcon = PagePlanes(0);
    const struct {
      int x, y, xored;
    } pixels[] = {{70, 90, 12}, {70, 89, 0}, {60, 56, 10}, {59, 56, 0}, {60, 60, 10}, {60, 80, 10},
                  {59, 70, 0},  {63, 66, 10}, {70, 66, 10}, {71, 66, 0}};
    for (const auto& p : pixels)
      EXPECT_EQ(input_test::Pixel(withIcon, p.x, p.y), FramePictureColour(p.x, p.y) ^ p.xored) << p.x << "," << p.y;
    player::FrameStream.Close();
  });
}

// A design scale near 0 makes the zoom huge: the icon's corner is drawn and the rest runs off the
// screen, with no offset past 32 bits.
TEST_F(PlotterObjectTest, AHostileDesignScaleDrawsTheIconsCornerAndStops) {
  RunUi([&] {
    auto object = PlaceObject("plotter 1e-30 50 50 20\nend\n");
    EXPECT_EQ(input_test::Pixel(PagePlanes(0), 50, 50), FramePictureColour(50, 50) ^ 12);
    player::FrameStream.Close();
  });
}

TEST_F(PlotterObjectTest, EachActivationReadsTheFramesSheetAndWritesNothingBack) {
  const struct {
    const char* what;
    std::string sheet;
    std::string header;  // as the plotter shows it
  } cases[] = {
      {"a sheet", "  max 10 5\n  point 1 1\n", "Max X:  10"},
      {"a refused sheet: the defaults", "  max 0 5\n  point 1 1\n", "Max X: 617"},
      {"no identifier: the defaults", "  id \"Vezeze\"\n  max 10 5\n", "Max X: 617"},
  };
  for (const auto& c : cases) {
    std::vector<bool> headerShown;
    std::string frameBefore;
    RunUi([&] {
      auto object = PlaceObject(FrameWithSheet(c.sheet));
      frameBefore = HostFile("P.FRM");
      const int32_t position = player::FrameStream.Pos();
      for (int run = 0; run < 2; ++run) {
        Activate(*object, [&](InputPlan& p) {
          p.Pause(300).Then([&] { headerShown.push_back(ui_test::ShowsText(PagePlanes(0), 10, 2, c.header, 13)); });
          p.Key(keys::kSpace).Key(keys::kEnter);  // changes on the sheet, never kept
          p.Key(keys::kEsc);
        });
        EXPECT_EQ(player::FrameStream.Pos(), position) << c.what;
      }
      player::FrameStream.Close();
    });
    EXPECT_EQ(headerShown, (std::vector<bool>{true, true})) << c.what;
    EXPECT_EQ(HostFile("P.FRM"), frameBefore) << c.what;
  }
}

TEST_F(PlotterObjectTest, TheScreenAndTheFrameViewportComeBack) {
  for (const bool inside : {false, true}) {
    RunUi([&] {
      auto object = PlaceObject(FrameWithSheet("  point 1 1\n"));
      if (inside) player::EnterFrameViewport();
      const std::vector<uint8_t> before = PagePlanes(0);
      const graph::ViewSettings view = graph::GetViewSettings();
      const toolkit::ViewStateRecord viewState = toolkit::ViewState;
      Activate(*object, [&](InputPlan& p) { p.Key(keys::kEnter).Key(keys::kEsc); });
      EXPECT_TRUE(PagePlanes(0) == before) << "inside " << inside;
      EXPECT_EQ(player::InsideFrameViewport, inside);
      const graph::ViewSettings after = graph::GetViewSettings();
      EXPECT_EQ(std::make_tuple(after.x1, after.y1, after.x2, after.y2), std::make_tuple(view.x1, view.y1, view.x2, view.y2));
      EXPECT_EQ(toolkit::ViewState.OriginX, viewState.OriginX);
      EXPECT_EQ(toolkit::ViewState.OriginY, viewState.OriginY);
      player::FrameStream.Close();
      EXPECT_EQ(sheet_test::FolderEntries(), (std::set<std::string>{"P.FRM", "litt.chr", "scri.chr"}));
    });
  }
}

TEST_F(PlotterObjectTest, TheMouseRangeIsTheShowsCursorWindowAgain) {
  std::pair<int, int> corner;
  RunUi([&] {
    auto object = PlaceObject(FrameWithSheet(""));
    player::CursorWindow = {1, 1, 639, 349};
    Activate(*object, [&](InputPlan& p) { p.Key(keys::kEsc); });
    input_test::Pointer(639, 0, 0);
    corner = MousePosition();
    player::FrameStream.Close();
  });
  EXPECT_EQ(corner, std::make_pair(639, 1));  // the plotter's own range ends at x 636
}

TEST_F(PlotterObjectTest, TheFramesStrokedFontAndItsSettingsComeBack) {
  std::filesystem::copy_file(std::filesystem::path(TAVOLIN_FONTS) / "trip.chr", Folder() / "trip.chr");
  for (const bool withFont : {true, false}) {
    RunUi([&] {
      auto object = PlaceObject(FrameWithSheet("  point 1 1\n"));
      if (withFont) {
        toolkit::LoadStrokeFont("trip");
        toolkit::SetTextScale(rtl::ToReal48(2), rtl::ToReal48(0.5));
        toolkit::SetTextAngle(90);
        toolkit::SetStrokeJustify(2, 0);
      }
      Activate(*object, [&](InputPlan& p) { p.Key(keys::kEsc); });
      EXPECT_EQ(toolkit::CurrentFontName, withFont ? "TRIP.CHR" : "");
      if (withFont) {
        EXPECT_EQ(toolkit::TextXScale, rtl::ToReal48(2));
        EXPECT_EQ(toolkit::TextYScale, rtl::ToReal48(0.5));
        EXPECT_EQ(toolkit::TextAngle, 90);
        EXPECT_EQ(toolkit::TextHorizJust, 2);
        EXPECT_EQ(toolkit::TextVertJust, 0);
        EXPECT_GT(toolkit::StrokeTextWidth("A"), 0);
      }
      player::FrameStream.Close();
    });
  }
}

}  // namespace
}  // namespace plotter_test
